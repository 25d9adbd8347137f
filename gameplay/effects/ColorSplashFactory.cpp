/*
 * Turns the event of an element destroyed by a player into a splash object. The handler and the
 * debug entry both end in MakeSplash, which picks the template, places the copy under the cached
 * canvas and hands the element to the splash for colour and size. The element is read while the
 * call runs and is not kept.
 */
#include "gameplay/effects/ColorSplashFactory.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/ColorSplash.h"
#include "gameplay/elements/Element.h"

#include <fmt/format.h>

using Kestro::Skyrondel::Elements::ColorSplashFactory;

ENGINE_REFLECT(ColorSplashFactory, "Kestro.Skyrondel.Elements.ColorSplashFactory", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<ColorSplashFactory>>().Field(
        "splashTemplates", &ColorSplashFactory::splashTemplates);
}

namespace Kestro::Skyrondel::Elements {

namespace {
Engine::Ref<Engine::Transform>& CachedSplashCanvas() {
    static Engine::ResettableStatic<Engine::Ref<Engine::Transform>> canvas;
    return *canvas;
}
} // namespace

Engine::Transform& ColorSplashFactory::SplashCanvas() {
    // A reference to the cache itself, so the assignment below stores the found canvas for later
    // calls. The scene search runs again only while the cached Ref is empty.
    auto& canvas = CachedSplashCanvas();
    if (!canvas) {
        if (auto* object = Engine::GameObject::Find(SplashCanvasName)) canvas = &object->GetTransform();
    }
    if (!canvas) throw Engine::InvalidOperationException(fmt::format("The scene has no object named {0}", SplashCanvasName));
    return *canvas;
}

void ColorSplashFactory::Awake() {
    SingletonBehaviour::Awake();
    Listen(Element::OnElementDestroyedByPlayer, ENGINE_BIND(this, ColorSplashFactory, OnElementDestroyedByPlayer));
}

void ColorSplashFactory::OnElementDestroyedByPlayer(Element& element, PlayerManagement::BasePlayer&) { MakeSplash(element); }

void ColorSplashFactory::GenerateDebug(Element& element) { MakeSplash(element); }

void ColorSplashFactory::MakeSplash(Element& element) {
    const int shape = element.Data.ShapeId;
    // Covers a negative id, one past the end and an unfilled slot: with three templates, 0 to 2
    // can pass and 3 throws. The sign is tested before the cast, which would turn a negative id
    // into a huge index.
    if (shape < 0 || static_cast<std::size_t>(shape) >= splashTemplates.size() || !splashTemplates[shape])
        throw Engine::IndexOutOfRangeException(fmt::format("No splash template for shape {0}", shape));
    auto& elementTransform = element.GetTransform();
    const Engine::Vector3 at = element.LevelDisplay() ? element.LevelDisplay()->GetTransform().Position() : elementTransform.Position();
    // The parent is the canvas and not the element, so the splash does not go away together with
    // the element.
    Engine::GameObject* copy = Engine::Instantiate(*splashTemplates[shape], &SplashCanvas());
    // Position and rotation are world values, set once the copy has its parent, so the canvas's
    // own transform does not shift them.
    copy->GetTransform().SetPosition(at);
    copy->GetTransform().SetRotation(elementTransform.Rotation());
    if (auto* splash = copy->GetComponent<Effects::ColorSplash>()) splash->Init(element);
}

} // namespace Kestro::Skyrondel::Elements
