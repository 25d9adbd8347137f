/*
 * Collects the trails among its children once in Awake and then gives each a random width
 * multiplier and duration. Randomize can be called again to draw new values for the same trails,
 * but it does not search for trails added later.
 */
#include "gameplay/effects/TrailRandomizer.h"

#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::PlayerManagement::TrailEffects::TrailRandomizer;

ENGINE_REFLECT(TrailRandomizer, "Kestro.Skyrondel.PlayerManagement.TrailEffects.TrailRandomizer",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("widthRange", &TrailRandomizer::widthRange)
        .Field("timeRange", &TrailRandomizer::timeRange);
}

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

void TrailRandomizer::Awake() {
    Behaviour::Awake();
    childScatterer = GetComponent<UI::Layout::ChildScatterer>();
    for (auto* trail : GetComponentsInChildren<Engine::TrailRenderer>(false)) trails.emplace_back(trail);
    // Needs the scatterer and the trail list gathered above; with an empty list no trail would get
    // its values.
    Randomize();
}

void TrailRandomizer::Randomize() {
    if (auto* scatterer = childScatterer.Get()) scatterer->Layout();
    for (const auto& trail : trails) {
        auto* live = trail.Get();
        // The list holds references, so a trail destroyed since Awake is skipped.
        if (!live) continue;
        live->Style().widthMultiplier = widthRange.GetRandom(Engine::Random::Looks());
        live->SetTime(timeRange.GetRandom(Engine::Random::Looks()));
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
