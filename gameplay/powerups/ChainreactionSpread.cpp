/*
 * Works out the next wave of a chain. Around each surviving element of the previous wave it
 * searches a circle and keeps the elements that the ball's level can take, drawing a bolt to each
 * one found. The result names every element once, however many sources reach it, and an empty
 * result means the chain has run out.
 */
#include "gameplay/powerups/ChainreactionSpread.h"

#include "core/math/VectorUtility.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "framework/resourcemanagement/CachedResource.h"
#include "gameplay/effects/LightningEffect.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"

#include <algorithm>

namespace Kestro::Skyrondel::Powerups {

namespace {
constexpr int X_AXIS = 0;
constexpr float BOLT_WAVE_SEVERITY = 0.2f;
constexpr int BOLT_WAVE_COUNT = 2;

void DrawBolt(Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Template* lightning = ChainreactionSpread::LightningTemplate();
    Engine::GameObject* bolt = lightning ? Engine::Instantiate(*lightning) : nullptr;
    if (auto* effect = bolt ? bolt->GetComponent<Utility::LightningEffect>() : nullptr)
        effect->Draw(from, to, BOLT_WAVE_SEVERITY, BOLT_WAVE_COUNT, true);
}
} // namespace

Engine::Template* ChainreactionSpread::LightningTemplate() {
    static Utility::ResourceManagement::CachedResource<Engine::Template> lightning(LightningPath);
    return lightning.Resource();
}

ChainreactionSpread::Targets ChainreactionSpread::From(const Targets& previous, PlayerManagement::BasePlayer& ball) {
    // The physics search works in world units, so the local range is converted once for all
    // sources.
    const float range = Utility::Math::VectorUtility::ScaleLocalToWorld(START_RANGE, X_AXIS);
    Targets next;
    for (const auto& source : previous) {
        if (!source) continue;
        const Engine::Vector3 from = source->GetTransform().Position();
        // With no direction and no distance the cast does not travel, so it returns whatever
        // overlaps the circle at the source.
        for (const auto& hit : Engine::Physics2D::CircleCastAll({from.x, from.y}, range, {0, 0}, 0)) {
            Engine::GameObject* object = hit.collider ? hit.collider->GetGameObject() : nullptr;
            auto* element = object ? object->GetComponent<Elements::Element>() : nullptr;
            // A ball of level 5 reaches elements of level 5 and below, but not 6. The source lies
            // in its own circle, and the destroyed test is what can keep it out.
            if (!element || element->IsDestroyedInPlay() || ball.Level() < element->Level()) continue;
            // Drawn before the duplicate test, so an element within reach of two sources gets a
            // bolt from each but a single entry in the next wave.
            DrawBolt(from, element->GetTransform().Position());
            if (std::find(next.begin(), next.end(), Engine::Ref<Elements::Element>(element)) == next.end())
                next.emplace_back(element);
        }
    }
    return next;
}

} // namespace Kestro::Skyrondel::Powerups
