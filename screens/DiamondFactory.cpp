/*
 * Creates diamonds at a world position, singly or as a timed row. Both GenerateDiamond overloads
 * end in the one that takes a container, and the row calls the factory's own overload once per
 * step from a routine. The new diamond does not move by itself: the caller, or the row's callback,
 * has to start its flight.
 */
#include "screens/DiamondFactory.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "screens/Diamond.h"

using Kestro::Skyrondel::UI::Diamonds::DiamondFactory;

ENGINE_REFLECT(DiamondFactory, "Kestro.Skyrondel.UI.Diamonds.DiamondFactory", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondFactory>>()
        .Field("diamondTemplate", &DiamondFactory::diamondTemplate);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
// The arguments are taken by value because the routine outlives the call that started it. The
// factory is tested before each diamond, as it may be destroyed during a wait, which ends the row
// early. With count 3 and delay 0.1 diamonds appear at 0, 0.1 and 0.2 s; a count of 0 or less
// makes none.
Engine::Routine MakeInARow(Engine::Ref<DiamondFactory> factory, Engine::Vector3 position, int count, float delay,
                           std::function<void(Diamond&)> callback) {
    for (int i = 0; i < count; ++i) {
        if (!factory) co_return;
        Diamond* diamond = factory->GenerateDiamond(position);
        if (callback && diamond) callback(*diamond);
        co_yield Engine::WaitForSeconds{delay};
    }
}
} // namespace

Diamond* DiamondFactory::GenerateDiamond(Engine::Vector3 worldPosition) { return GenerateDiamond(GetTransform(), worldPosition); }

Diamond* DiamondFactory::GenerateDiamond(Engine::Transform& container, Engine::Vector3 worldPosition) {
    Engine::GameObject* made = nullptr;
    if (diamondTemplate) {
        made = Engine::Instantiate(*diamondTemplate, &container);
    } else {
        made = Engine::GameObject::Create("Diamond");
        made->GetTransform().SetParent(&container, false);
    }
    // Set after the parenting, so the position is a world position whatever the container's own
    // place, and the container's rotation does not tilt the diamond.
    made->GetTransform().SetPosition(worldPosition);
    made->GetTransform().SetRotation(Engine::Quaternion::Identity());
    auto* diamond = made->GetComponent<Diamond>();
    // Covers the bare object as well as a template that carries no Diamond.
    return diamond ? diamond : made->AddComponent<Diamond>();
}

void DiamondFactory::GenerateDiamondsDelayed(Engine::Vector3 worldPosition, int count, float delay,
                                             std::function<void(Diamond&)> callback) {
    StartRoutine(MakeInARow(this, worldPosition, count, delay, std::move(callback)));
}

} // namespace Kestro::Skyrondel::UI::Diamonds
