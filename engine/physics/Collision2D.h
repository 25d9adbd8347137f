#pragma once
// What a behaviour learns of a contact: the other collider and body, the contact points
// with normals pointing from the other collider towards this one, and the velocity of the
// other body relative to this one at the first point. Valid for the call only.
#include "engine/math/Vector2.h"

#include <string>

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

class Collision2D {
public:
    Collider2D* collider = nullptr;      // the other one
    Collider2D* otherCollider = nullptr; // this object's
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    const std::string& OtherTag() const;
    // Index 0 when no point was recorded (an end of contact).
    const ContactPoint2D& GetContact(int index) const { return contacts[index >= 0 && index < 2 ? index : 0]; }
};

} // namespace Engine
