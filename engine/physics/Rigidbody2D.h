#pragma once
// A 2D rigid body over a Box2D body: dynamic bodies are moved by the physics step and write
// their pose into the transform after it; kinematic and static bodies follow their
// transform, whose pose is written into Box2D before each step. The colliders of the same
// object are its shapes.
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Engine {

class Collider2D;
struct ContactFilter2D;

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return settings.type; }
    void SetBodyType(RigidbodyType2D value);
    // A body that is not simulated takes part in nothing: no contacts, no movement.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);
    float GravityScale() const { return settings.gravityScale; }
    void SetGravityScale(float value);
    // The mass given, or the one the colliders' densities make.
    float Mass() const;
    void SetMass(float value);
    bool FreezeRotation() const { return settings.fixedRotation; }
    void SetFreezeRotation(bool value);
    bool SleepingAllowed() const { return settings.sleepingAllowed; }
    void SetSleepingAllowed(bool value);
    float Drag() const { return settings.linearDamping; }
    void SetDrag(float value);
    float AngularDrag() const { return settings.angularDamping; }
    void SetAngularDrag(float value);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counterclockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // The colliders overlapping this body's colliders that pass the filter, each once.
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;

    // The Box2D body, made on first use.
    PhysicsBody& Host();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void TearDown() override;

private:
    void Update(PhysicsBody::Settings changed);
    template <class V>
    void Change(V PhysicsBody::Settings::*field, V value) {
        auto changed = settings;
        changed.*field = value;
        Update(changed);
    }
    void ReleaseBody();

    PhysicsBody::Settings settings{RigidbodyType2D::Dynamic};
    bool simulated = true;
    Vector2 velocity;
    float angularVelocity = 0;
    std::unique_ptr<PhysicsBody> host;
};

} // namespace Engine
