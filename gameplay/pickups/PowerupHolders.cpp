/*
 * Registers the pickup types with the reflection system, so that a template can set values by
 * name. The values live in the powerup a holder owns, not in the holder, so each property is a
 * pair of lambdas that reaches through Powerup(). Shared values are registered by one helper, to
 * which a kind then adds its own.
 */
#include "gameplay/pickups/PowerupHolders.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <cstdint>

namespace {

namespace P = Kestro::Skyrondel::Powerups;

// The values every kind's template sets on the held powerup.
template <class Holder>
Engine::TypeBuilder<Holder>& PowerupValues(Engine::TypeBuilder<Holder>& type) {
    // Returns the builder so that a kind can chain further properties onto the call. Powerup() is
    // const yet gives a mutable reference, which lets the getters take a const holder. The holder
    // makes its powerup together with itself, so there is an object to write to as soon as a
    // property is set.
    return type.template Base<P::PowerupHolderBase>()
        .Property("duration", [](const Holder& h) { return h.Powerup().duration; },
                  [](Holder& h, std::int32_t v) { h.Powerup().duration = v; })
        .Property("canStack", [](const Holder& h) { return h.Powerup().canStack; },
                  [](Holder& h, bool v) { h.Powerup().canStack = v; })
        .Property("isStatConsidered", [](const Holder& h) { return h.Powerup().isStatConsidered; },
                  [](Holder& h, bool v) { h.Powerup().isStatConsidered = v; })
        .Property("pickupSfx", [](const Holder& h) { return h.Powerup().pickupSfx; },
                  [](Holder& h, Engine::Ref<Engine::AudioClip> v) { h.Powerup().pickupSfx = v; });
}

} // namespace

ENGINE_REFLECT(P::ChainreactionHolder, "Kestro.Skyrondel.Powerups.ChainreactionHolder", Engine::ModuleNames::Game) {
    // Powerup() returns the concrete kind, so its own fields are reached without a cast.
    PowerupValues(type).Property(
        "lightningSound", [](const P::ChainreactionHolder& h) { return h.Powerup().lightningSound; },
        [](P::ChainreactionHolder& h, Engine::Ref<Engine::AudioClip> v) { h.Powerup().lightningSound = v; });
}

ENGINE_REFLECT(P::GrowerHolder, "Kestro.Skyrondel.Powerups.GrowerHolder", Engine::ModuleNames::Game) {
    PowerupValues(type).Property("scalar", [](const P::GrowerHolder& h) { return h.Powerup().scalar; },
                                 [](P::GrowerHolder& h, float v) { h.Powerup().scalar = v; });
}

ENGINE_REFLECT(P::MultiplierHolder, "Kestro.Skyrondel.Powerups.MultiplierHolder", Engine::ModuleNames::Game) {
    PowerupValues(type).Property("multiplier", [](const P::MultiplierHolder& h) { return h.Powerup().multiplier; },
                                 [](P::MultiplierHolder& h, float v) { h.Powerup().multiplier = v; });
}

ENGINE_REFLECT(P::NoBounceHolder, "Kestro.Skyrondel.Powerups.NoBounceHolder", Engine::ModuleNames::Game) {
    // No values of its own, but the call is still needed: it registers the base type and the four
    // shared values.
    PowerupValues(type);
}

ENGINE_REFLECT(P::NoMoveHolder, "Kestro.Skyrondel.Powerups.NoMoveHolder", Engine::ModuleNames::Game) {
    PowerupValues(type);
}

ENGINE_REFLECT(P::SplitterHolder, "Kestro.Skyrondel.Powerups.SplitterHolder", Engine::ModuleNames::Game) {
    PowerupValues(type).Property(
        "splitPlayerTemplate", [](const P::SplitterHolder& h) { return h.Powerup().splitPlayerTemplate; },
        [](P::SplitterHolder& h, Engine::Ref<Engine::Template> v) { h.Powerup().splitPlayerTemplate = v; });
}
