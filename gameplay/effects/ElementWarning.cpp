/*
 * Gathers two kinds of danger and drives one blink routine from them. Trigger callbacks keep the
 * contact list up to date, while CheckMoving rebuilds the prediction list on each frame and after
 * each field move. Update starts the blink when either list has an entry, and the routine watches
 * the same lists to know when to fade. Both depend on the height set at the start of a level or of
 * an endless game.
 */
#include "gameplay/effects/ElementWarning.h"

#include "config/levels/LevelData.h"
#include "core/extensions/GraphicExtension.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/logging/Log.h"
#include "gameplay/Floor.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/elements/ElementModifier.h"

#include <algorithm>
#include <string>

using Kestro::Skyrondel::Effects::ElementWarning;

ENGINE_REFLECT(ElementWarning, "Kestro.Skyrondel.Effects.ElementWarning", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Effects {

namespace {
using Elements::Element;
using Extensions::GraphicExtension;
using Utility::Logging::Log;

using ElementList = std::vector<Engine::Ref<Element>>;

bool Holds(const ElementList& list, const Element& element) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Refers(&element); });
}

// Does nothing when the element is not in the list, so callers need not check first.
void Drop(ElementList& list, const Element& element) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Refers(&element); }), list.end());
}

// Trigger contacts come several times a frame during a shot, so their lines are built only
// when they pass.
template <class Message>
void Write(Utility::Logging::Severity severity, Message message, Engine::Object* context = nullptr) {
    const Log::Region region = std::string(ElementWarning::REGION);
    if (Log::Passes(severity, region)) Log::Write(message(), region, context, severity);
}
} // namespace

void ElementWarning::Awake() {
    Behaviour::Awake();
    image = GetComponent<Engine::Image>();
    collider = GetComponent<Engine::BoxCollider2D>();
    Listen(GameManager::OnLevelDecided, ENGINE_BIND(this, ElementWarning, OnLevelDecided));
    Listen(GameManager::OnEndlessStart, ENGINE_BIND(this, ElementWarning, OnEndlessStart));
    Listen(Elements::ElementContainer::OnAfterMove, [this](Engine::Vector3) { CheckMoving(); });
    Listen(Element::OnElementDestroyed, ENGINE_BIND(this, ElementWarning, Forget));
}

void ElementWarning::OnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level) { SetHeight(level.DropDistance); }

void ElementWarning::OnEndlessStart() { SetHeight(1 / GetTransform().LossyScale().y); }

void ElementWarning::SetHeight(float value) {
    // Stored even without a collider, because CheckMoving uses it too.
    height = value;
    if (!collider) return;
    collider->SetSize({BoxWidth, height});
    // The offset places the box's centre, so half the height puts its lower edge on the strip's
    // origin: a height of 100 covers 0 to 100.
    collider->SetOffset({0, height / 2});
}

// IsBlinking looks only at whether the lists are empty, so an entry left behind by a destroyed
// element would keep the strip blinking.
void ElementWarning::Forget(Element& element) {
    Drop(contacts, element);
    Drop(moveDanger, element);
}

void ElementWarning::Update() {
    CheckMoving();
    if (IsBlinking() && !blinkRoutine.IsRunning()) TryStartBlink();
}

// Starting from an empty list means an element that stopped or moved out of danger needs no
// removal of its own.
void ElementWarning::CheckMoving() {
    moveDanger.clear();
    const ElementList moving = Element::Moving();
    for (const auto& entry : moving) {
        Element* element = entry.Get();
        // Skips elements that are gone or inactive, and a repeated entry, so an element is listed
        // once.
        if (!element || !element->IsActiveAndEnabled() || Holds(moveDanger, *element)) continue;
        auto* modifier = element->Modifier();
        if (!modifier) continue;
        // Tests the lowest point of the path after one more drop. With a floor top of 0 and a
        // height of 100, a lowest point of 80 gives -20 and is a danger; exactly 100 gives 0 and
        // is not.
        if (modifier->GetLowestPoint().y - height < Floor::TopHeight) moveDanger.emplace_back(element);
    }
}

void ElementWarning::TryStartBlink() {
    Write(Utility::Logging::Severity::Debug, [&] {
        std::string reason;
        if (!contacts.empty()) reason += "contacts, ";
        if (!moveDanger.empty()) reason += "movement prediction, ";
        return "start blink reason:" + reason;
    });
    // Checked again because this method is public and may be called without Update's test; two
    // routines would fight over the alpha.
    if (!blinkRoutine.IsRunning()) blinkRoutine = StartRoutine(Blink(this));
}

// The alpha moves between 0.2 and 0.5 in a two-second cycle: 0.2 at the start, 0.35 after half a
// second, 0.5 after one second and 0.2 again after two. The strip may be destroyed during a wait,
// so self is tested after it.
Engine::Routine ElementWarning::Blink(Engine::Ref<ElementWarning> self) {
    float runTime = 0;
    while (self && self->IsBlinking()) {
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        runTime += Engine::Time::DeltaTime();
        if (self->image) GraphicExtension::SetAlpha(*self->image, LowestAlpha + AlphaSwing * Engine::Mathf::PingPong(runTime, 1));
    }
    if (!self) co_return;
    // The fade is part of this routine, so the handle still counts as running. A danger that
    // appears meanwhile does not interrupt it; Update starts a new blink once the fade is over.
    co_yield FadeOut(self, FadeSpeed);
    if (self) self->blinkRoutine = {};
}

Engine::Routine ElementWarning::FadeOut(Engine::Ref<ElementWarning> self, float speed) {
    if (!self || !self->image) co_return;
    // Starts from the alpha the blink stopped at, so there is no jump. From the highest value,
    // 0.5, the fade takes about half a second.
    float alpha = self->image->Color().a;
    while (alpha > 0) {
        alpha -= speed * Engine::Time::DeltaTime();
        if (!self || !self->image) co_return;
        GraphicExtension::SetAlpha(*self->image, alpha);
        co_yield Engine::WaitForEndOfFrame{};
    }
    // The last step can take the alpha below zero, so it is set to exactly zero at the end.
    if (self && self->image) GraphicExtension::SetAlpha(*self->image, 0);
}

void ElementWarning::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* object = other.GetGameObject();
    if (!object) return;
    Write(Utility::Logging::Severity::Verbose, [&] { return "contacted gameobject " + object->Name(); }, object);
    auto* element = object->GetComponent<Element>();
    // One entry per element, however many enter callbacks arrive for it, so that a single exit
    // clears it.
    if (!element || Holds(contacts, *element)) return;
    contacts.emplace_back(element);
    Write(Utility::Logging::Severity::Verbose, [] { return std::string("contacted element"); }, object);
}

void ElementWarning::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::GameObject* object = other.GetGameObject();
    if (!object) return;
    Write(Utility::Logging::Severity::Verbose, [&] { return "lost gameobject " + object->Name(); }, object);
    auto* element = object->GetComponent<Element>();
    if (!element) return;
    Drop(contacts, *element);
    Write(Utility::Logging::Severity::Verbose, [] { return std::string("lost element"); }, object);
}

} // namespace Kestro::Skyrondel::Effects
