/*
 * Hears of elements destroyed by balls through a static event, and when the ball is its own, looks
 * for elements in a circle around the fallen one and starts the chain destruction of those the
 * ball's number reaches. With several balls in play each copy hears the same destruction, so the
 * ball is compared first. The subscription lasts from Awake to OnDestroy.
 */
#include "gameplay/player/DestructionRadius.h"

#include "config/variables/ConfigMapping.h"
#include "core/math/VectorUtility.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/powerups/Chainreaction.h"

using Kestro::Skyrondel::PlayerManagement::DestructionRadius;

ENGINE_REFLECT(DestructionRadius, "Kestro.Skyrondel.PlayerManagement.DestructionRadius", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::PlayerManagement {

namespace {
constexpr float ELEMENT_HALF_SIZE = 20; // play-field units at scale 1
constexpr int X_AXIS = 0;
} // namespace

float DestructionRadius::Radius() {
    return Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->DestructionRadius();
}

void DestructionRadius::Awake() {
    Behaviour::Awake();
    player = GetGameObject()->GetComponent<BasePlayer>();
    Elements::Element::OnElementDestroyedByPlayer.Add(ENGINE_BIND(this, DestructionRadius, OnElementDestroyed));
    subscribed = true;
}

// Clones are destroyed at every merge: nothing may call into a ball that is gone.
void DestructionRadius::OnDestroy() {
    Unsubscribe();
    Behaviour::OnDestroy();
}

// The flag lets this run twice, or without an Awake before it, and still remove the handler at
// most once.
void DestructionRadius::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    Elements::Element::OnElementDestroyedByPlayer.Remove(ENGINE_BIND(this, DestructionRadius, OnElementDestroyed));
}

void DestructionRadius::OnElementDestroyed(Elements::Element& element, BasePlayer& ball) {
    // A configured radius of zero or less turns the rule off.
    if (&ball != player.Get() || Radius() <= 0) return;
    // A chain reaction spreads by its own rule.
    if (ball.PowerupManager().HasPowerup<Powerups::Chainreaction>()) return;
    // The reach grows with the fallen element's x scale: a radius of 2 at scale 1.5 gives 2 * 20 *
    // 1.5 = 60 play-field units, then converted to world units for the physics query.
    const float radius = Utility::Math::VectorUtility::ScaleLocalToWorld(
        Radius() * ELEMENT_HALF_SIZE * element.GetTransform().LocalScale().x, X_AXIS);
    const Engine::Vector3 centre = element.GetTransform().Position();
    // Over a distance of zero the cast is a plain overlap test, so its direction has no effect.
    const auto hits = Engine::Physics2D::CircleCastAll({centre.x, centre.y}, radius, {1, 0}, 0);
    for (const auto& hit : hits) {
        Engine::GameObject* object = hit.collider ? hit.collider->GetGameObject() : nullptr;
        auto* neighbour = object ? object->GetComponent<Elements::Element>() : nullptr;
        // The number grows with every destruction on the way, so it is read afresh.
        if (neighbour && ball.Level() >= neighbour->Level()) neighbour->StartDestroyChainreaction(ball);
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement
