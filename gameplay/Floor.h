#pragma once
// The floor line of the play field. An element reaching it loses the game; a powerup pickup
// reaching it is removed. Its colliders are a solid box the balls land on and a trigger of
// the same box that meets the elements and pickups moved by their transforms.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel {

class Floor : public Engine::Behaviour {
public:
    // The floor line, in play-field canvas units.
    static constexpr float TopHeight = -295;

    // The position in its parent at creation; the floor goes back to it at every physics
    // step, so contacts can never push it. Kept in the parent's units because the field's
    // canvas is laid out over the screen only after the scene's objects were created.
    Engine::Vector3 startPos;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void OnContact(Engine::GameObject& other);
};

} // namespace Kestro::Skyrondel
