/*
 * Sets up test objects in two steps: Place creates a positioned object, then a builder adds
 * components to it and returns the body or collider for further settings. ContactCounter tallies
 * contact callbacks in public counters that a test can read directly.
 */
#pragma once
// Small builders for physics tests: balls that bounce perfectly, walls, kinematic boxes and
// a behaviour that counts the contacts it is told of.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace PhysicsTests {

struct ContactCounter : Engine::Behaviour {
    int collisionEnters = 0;
    int collisionExits = 0;
    int triggerEnters = 0;
    int triggerExits = 0;
    // Runs after the counter has risen, so the hook sees the new total. It may stay empty; the
    // check matters because calling an empty std::function throws.
    std::function<void(const Engine::Collision2D&)> onCollisionEnter;
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        ++collisionEnters;
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const Engine::Collision2D&) override { ++collisionExits; }
    void OnTriggerEnter2D(Engine::Collider2D&) override { ++triggerEnters; }
    void OnTriggerExit2D(Engine::Collider2D&) override { ++triggerExits; }
};

inline Engine::GameObject* Place(const std::string& name, Engine::Vector2 at, float degrees = 0) {
    auto* object = Engine::GameObject::Create(name);
    object->GetTransform().SetPosition({at.x, at.y, 0});
    object->GetTransform().SetEulerAngles({0, 0, degrees});
    return object;
}

// Friction 0, bounciness 1 and bounce threshold 0 keep a bounce from costing speed, even a slow
// one. Without sleeping, a ball at rest stays in the simulation.
inline Engine::Rigidbody2D* Ball(Engine::GameObject* object, float radius, Engine::Vector2 velocity) {
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    auto* circle = object->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetFriction(0);
    circle->SetBounciness(1);
    circle->SetBounceThreshold(0);
    body->SetVelocity(velocity);
    return body;
}

// On an object without a rigidbody the box is static.
inline Engine::BoxCollider2D* Box(Engine::GameObject* object, Engine::Vector2 size, bool trigger = false) {
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// The trigger flag keeps its default, so the result is a solid box on a body that forces do not
// move.
inline Engine::BoxCollider2D* KinematicBox(Engine::GameObject* object, Engine::Vector2 size) {
    object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    return Box(object, size);
}

} // namespace PhysicsTests
