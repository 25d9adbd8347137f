#pragma once
// One Box2D body and the transform it follows. A Rigidbody2D owns one; a collider without
// a rigid body on its object owns one of its own, static in the world. A static body that
// holds only triggers becomes a dynamic sensor body (no gravity, never asleep, its pose
// reset every step): Box2D only makes contacts where one body is dynamic, and kinematic
// objects must still meet such sensors.
#include "engine/math/Vector2.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class PhysicsBody {
public:
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Static;
        bool enabled = true;
        float gravityScale = 1;
        float linearDamping = 0;
        float angularDamping = 0.05f;
        bool fixedRotation = false;
        bool sleepingAllowed = true;
        float mass = 0; // 0: from the colliders' densities
    };

    PhysicsBody(Transform& transform, Rigidbody2D* rigidbody, Settings settings);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body* Body() const { return body; }
    Rigidbody2D* Rigidbody() const { return rigidbody; }
    Transform& GetTransform() const { return transform; }
    const Settings& GetSettings() const { return settings; }
    void Apply(const Settings& changed);
    bool IsSensorBody() const { return sensorBody; }

    // Colliders add their fixtures through the body.
    b2Fixture* AddFixture(Collider2D& collider, const b2FixtureDef& definition);
    void RemoveFixture(Collider2D& collider, b2Fixture* fixture);
    const std::vector<Collider2D*>& Colliders() const { return colliders; }
    // After a fixture's shape, trigger flag or density changed in place.
    void FixturesChanged();

    void PushPose();
    void PullPose();
    // The world went away (tests reset it): forget the Box2D objects.
    void Forget();

private:
    struct Pose {
        Vector2 position;
        float angle = 0;
        friend bool operator==(const Pose&, const Pose&) = default;
    };
    Pose ReadTransform() const;
    void Create();
    void RefreshKind();
    void ApplyMass();

    Transform& transform;
    Rigidbody2D* rigidbody;
    Settings settings;
    b2Body* body = nullptr;
    bool sensorBody = false;
    Pose lastPose;
    std::uint64_t seenChangeCount = 0;
    std::vector<Collider2D*> colliders;
};

} // namespace Engine
