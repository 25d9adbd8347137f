/*
 * Turns powerup records into pickups by using the type id as an index into the template list.
 * CreatePowerup throws when there is no template for the id, and CreatePowerupOrSkip wraps it to
 * report that failure and return null instead.
 */
#include "gameplay/levels/ElementFactory.h"

#include "config/levels/PowerUpData.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/pickups/PowerupHolderBase.h"

#include <fmt/format.h>

using Kestro::Skyrondel::Elements::ElementFactory;

ENGINE_REFLECT(ElementFactory, "Kestro.Skyrondel.Elements.ElementFactory", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<ElementFactory>>()
        .Field("shapes", &ElementFactory::shapes)
        .Field("powerups", &ElementFactory::powerups);
}

namespace Kestro::Skyrondel::Elements {

Engine::GameObject* ElementFactory::CreatePowerup(SkyRondelEditor::Serialization::PowerUpData& data) {
    // The negative test comes first, since the cast would turn -1 into a huge index. An empty slot
    // within the list counts as a missing template too.
    if (data.TypeId < 0 || static_cast<std::size_t>(data.TypeId) >= powerups.size() || !powerups[data.TypeId])
        throw Engine::ArgumentOutOfRangeException(fmt::format("No pickup template for powerup type {0}", data.TypeId), "TypeId");
    auto* pickup = Engine::Instantiate(*powerups[data.TypeId], &GetTransform());
    // A record at y 100 puts the pickup at 90.
    pickup->GetTransform().SetLocalPosition({data.LocalPos.x, data.LocalPos.y + ElementOffsetY, 0});
    // A template without a holder component still yields a pickup, just not one initialised with
    // the record.
    if (auto* holder = pickup->GetComponent<Powerups::PowerupHolderBase>()) holder->Init(data);
    return pickup;
}

Engine::GameObject* ElementFactory::CreatePowerupOrSkip(SkyRondelEditor::Serialization::PowerUpData& data) {
    // Exceptions of other types pass through to the caller.
    try {
        return CreatePowerup(data);
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        // On the console, so that a run of the game shows it too.
        Engine::Console::Report(Engine::ConsoleSeverity::Error, error.what(), this);
        return nullptr;
    }
}

} // namespace Kestro::Skyrondel::Elements
