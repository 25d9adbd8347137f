#pragma once
// The base of the 2D colliders. An enabled collider on an active object has one Box2D
// fixture on the body of the Rigidbody2D of its object, or on a static body of its own.
// Sizes and offsets are in the object's local units and follow its world scale; changing
// them reshapes the fixture in place, so its contacts go on.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

class b2Fixture;
class b2Shape;

namespace Engine {

class PhysicsBody;
class Rigidbody2D;
struct ContactFilter2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    // Box2D bounces only above this approach speed; 0 bounces always.
    float BounceThreshold() const { return bounceThreshold; }
    void SetBounceThreshold(float value);
    float Density() const { return density; }
    void SetDensity(float value);

    int Layer() const;
    Rigidbody2D* AttachedRigidbody() const;
    // Enabled on an active object and present in the world.
    bool IsLive() const { return fixture != nullptr; }

    // The point of the collider nearest to the position (the position itself when inside).
    Vector2 ClosestPoint(Vector2 position) const;
    // The colliders overlapping this one that pass the filter, each once; returns their count.
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;

    // Engine side.
    b2Fixture* Fixture() const { return fixture; }
    PhysicsBody* Body() const { return attached; }
    void SyncSize();
    void Reattach();
    void BodyGone();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape for the given world scale, written into a shape of this collider's kind.
    virtual void FillShape(b2Shape& shape, Vector2 scale) const = 0;
    virtual b2Shape& Prototype() = 0;
    // Derived setters call this after a size changed.
    void ShapeChanged();
    Vector2 WorldScale() const;

private:
    void Attach();
    void Detach();

    bool isTrigger = false;
    Vector2 offset;
    float friction = 0.4f;
    float bounciness = 0;
    float bounceThreshold = 1;
    float density = 1;
    PhysicsBody* attached = nullptr;
    std::unique_ptr<PhysicsBody> ownBody;
    b2Fixture* fixture = nullptr;
    Vector2 lastScale;
};

} // namespace Engine
