/*
 * Each frame the ball's body is asked for the colliders it overlaps, and fewer than two end the
 * check at once. Otherwise the contact points and the moving elements' directions are gathered
 * into member vectors, which IsCrush judges by geometry alone. The event is raised again on each
 * frame the squeeze lasts, so its listeners must bear repeats.
 */
#include "gameplay/player/CrushDetection.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementModifier.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::PlayerManagement::CrushDetection;

ENGINE_REFLECT(CrushDetection, "Kestro.Skyrondel.PlayerManagement.CrushDetection", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("contactFilter", &CrushDetection::contactFilter)
        .InstanceEvent("onCrush", &CrushDetection::OnCrush);
}

namespace Kestro::Skyrondel::PlayerManagement {

namespace {
// Drops the sign, so that a turn to either side counts alike.
float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) { return std::abs(Engine::Vector2::SignedAngle(a, b)); }

// Tries each pair, because neighbouring points may be close while the outer ones are not:
// directions of 0, 70 and 140 degrees pass through the first and the last, as 140 exceeds 120.
bool OnOppositeSides(Engine::Vector2 centre, std::span<const Engine::Vector2> points) {
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (AngleBetween(points[i] - centre, points[j] - centre) > CrushDetection::OPPOSITE_SIDES_DEGREES)
                return true;
    return false;
}
} // namespace

bool CrushDetection::IsCrush(Engine::Vector2 centre, std::span<const Engine::Vector2> contactPoints,
                             std::span<const Push> pushes) {
    if (contactPoints.size() < 2 || !OnOppositeSides(centre, contactPoints)) return false;
    // A still element pushes nothing (a zero vector's angle reads 0): else pausing the game
    // would crush a ball that merely touches a moving element.
    return std::any_of(pushes.begin(), pushes.end(), [&](const Push& push) {
        // With the element at (0, 0) and the ball at (0, 10), a movement of (1, 2) is about 27
        // degrees off and pushes; (1, 0) is 90 degrees off and slides past.
        return push.movementDirection != Engine::Vector2::Zero() &&
               AngleBetween(push.movementDirection, centre - push.elementPosition) < PUSH_DEGREES;
    });
}

void CrushDetection::Awake() {
    Behaviour::Awake();
    rigidbody2D = GetGameObject()->GetComponent<Engine::Rigidbody2D>();
}

void CrushDetection::Update() {
    auto* body = rigidbody2D.Get();
    if (!body) return;
    contacts.clear();
    if (body->OverlapCollider(contactFilter, contacts) < 2) return;
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Vector2 centre{position.x, position.y};
    Collect(centre);
    if (IsCrush(centre, contactPoints, movements)) onCrush.Raise();
}

void CrushDetection::Collect(Engine::Vector2 centre) {
    contactPoints.clear();
    movements.clear();
    for (Engine::Collider2D* collider : contacts) {
        // Points and pushes do not match by index: a wall or a still element gives a point but no
        // push.
        contactPoints.push_back(collider->ClosestPoint(centre));
        Engine::GameObject* object = collider->GetGameObject();
        auto* element = object ? object->GetComponent<Elements::Element>() : nullptr;
        Elements::ElementModifier* modifier = element ? element->Modifier() : nullptr;
        Elements::Element* moving = modifier ? modifier->MovingElement() : nullptr;
        if (!moving) continue;
        const Engine::Vector3 direction = modifier->GetMovementDirection();
        const Engine::Vector3 at = moving->GetTransform().Position();
        movements.push_back({{at.x, at.y}, {direction.x, direction.y}});
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement
