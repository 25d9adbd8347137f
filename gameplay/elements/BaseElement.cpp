/*
 * Gives a field object its shadow and ties the shadow's visibility and lifetime to the owner.
 * Awake copies the template under the shared canvas, checks that the copy has a shadow component
 * and tells it whom to follow. The canvas lookup is cached for all owners, while each owner holds
 * a reference to its own shadow.
 */
#include "gameplay/elements/BaseElement.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Shadow.h"

using Kestro::Skyrondel::Elements::BaseElement;

ENGINE_REFLECT(BaseElement, "Kestro.Skyrondel.Elements.BaseElement", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("shadowTemplate", &BaseElement::shadowTemplate);
}

namespace Kestro::Skyrondel::Elements {

namespace {
Engine::Ref<Engine::Transform>& CachedShadowCanvas() {
    static Engine::ResettableStatic<Engine::Ref<Engine::Transform>> canvas;
    return *canvas;
}
// Far out of sight until the shadow first follows its owner.
constexpr Engine::Vector3 ParkedShadow{-1000, -1000, 0};
} // namespace

Engine::Transform* BaseElement::ShadowCanvas() {
    auto& canvas = CachedShadowCanvas();
    if (!canvas) {
        // A failed search leaves the cache empty, so the next call searches again.
        if (auto* object = Engine::GameObject::Find(ShadowCanvasName)) canvas = &object->GetTransform();
    }
    return canvas.Get();
}

void BaseElement::Awake() {
    if (!shadowTemplate) return;
    auto* copy = Engine::Instantiate(*shadowTemplate, ShadowCanvas());
    copy->GetTransform().SetPosition(ParkedShadow);
    copy->GetTransform().SetRotation(Engine::Quaternion::Identity());
    shadow = copy->GetComponent<Elements::Shadow>();
    if (!shadow) {
        // The copy is already in the scene, so it is removed before the throw; otherwise it would
        // stay there without an owner.
        Engine::Object::Destroy(copy);
        throw Engine::MissingComponentException("The shadow template '" + shadowTemplate->Name() + "' has no shadow");
    }
    shadow->Mimic(*this, ShadowOffset);
}

// This class has no step that shows the shadow again; Element::OnEnable does that for elements.
void BaseElement::OnDisable() {
    if (shadow) shadow->GetGameObject()->SetActive(false);
}

void BaseElement::OnDestroy() {
    if (shadow) Engine::Object::Destroy(shadow->GetGameObject());
}

} // namespace Kestro::Skyrondel::Elements
