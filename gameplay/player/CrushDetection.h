#pragma once
// Notices, each frame, that the ball is squeezed: it overlaps obstacles on opposite sides
// while a moving element pushes into it. The scene wires the ball's crush to OnCrush.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <span>
#include <vector>

namespace Engine {
class Collider2D;
class Rigidbody2D;
} // namespace Engine

namespace Kestro::Skyrondel::PlayerManagement {

class CrushDetection : public Engine::Behaviour {
public:
    // A moving element touching the ball: where it is and where it moves.
    struct Push {
        Engine::Vector2 elementPosition;
        Engine::Vector2 movementDirection;
    };

    static constexpr float OPPOSITE_SIDES_DEGREES = 120;
    static constexpr float PUSH_DEGREES = 45;

    // Contact points more than 120 degrees apart around the centre, and a push within 45
    // degrees of the direction from its element to the ball.
    static bool IsCrush(Engine::Vector2 centre, std::span<const Engine::Vector2> contactPoints,
                        std::span<const Push> pushes);

    // Which colliders count; set in the scene.
    Engine::ContactFilter2D contactFilter;
    Engine::Event<>& OnCrush() { return onCrush; }

    void Awake() override;
    void Update() override;

private:
    // The closest point of each distinct overlapping collider, and the pushes of those that
    // are moving elements.
    void Collect(Engine::Vector2 centre);

    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;
    std::vector<Engine::Collider2D*> contacts;
    std::vector<Engine::Vector2> contactPoints;
    std::vector<Push> movements;
    Engine::Event<> onCrush;
};

} // namespace Kestro::Skyrondel::PlayerManagement
