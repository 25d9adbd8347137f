#include "gameplay/elements/Element.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::Elements::Element;

ENGINE_REFLECT(Element, "Kestro.Skyrondel.Elements.Element", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
struct SharedState {
    int allowMoveCount = 0; // 0: free; below 0: locks held
    int elementCount = 0;
};
SharedState& State() {
    static Engine::ResettableStatic<SharedState> state;
    return *state;
}
} // namespace

Engine::Event<Element&> Element::OnActivate;
Engine::Event<Element&, PlayerManagement::BasePlayer&> Element::OnElementDestroyedByPlayer;
Engine::Event<Element&> Element::OnElementDestroyed;

namespace {
[[maybe_unused]] const bool eventsRegistered = Engine::StaticReset::Register([] {
    Element::OnActivate.Clear();
    Element::OnElementDestroyedByPlayer.Clear();
    Element::OnElementDestroyed.Clear();
});
} // namespace

bool Element::CanMove() { return State().allowMoveCount == 0; }
void Element::SetCanMove(bool value) { State().allowMoveCount += value ? 1 : -1; }

int Element::ElementCount() { return State().elementCount; }
void Element::SetElementCount(int value) { State().elementCount = value; }

void Element::Activate() {
    OnActivate.Raise(*this);
    GetGameObject()->SetActive(true);
    SetEnabled(true);
    active = true;
}

void Element::Deactivate() {
    active = false;
    GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::Elements
