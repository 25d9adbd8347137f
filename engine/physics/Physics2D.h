#pragma once
// World settings and queries of the 2D physics. Queries first write moved transforms into
// Box2D, so they see the objects where they are now. Layer masks select by the layer of a
// collider's object.
#include "engine/math/Vector2.h"
#include "engine/physics/ContactFilter2D.h"

#include <vector>

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Vector2 point;    // on the collider's surface
    Vector2 normal;   // out of the collider, towards the cast circle
    Vector2 centroid; // the circle's centre at the hit
    float distance = 0;
    float fraction = 0; // distance / the cast's distance
    Collider2D* collider = nullptr;
};

struct ColliderDistance2D {
    Vector2 pointA;
    Vector2 pointB;
    Vector2 normal; // from A towards B
    float distance = 0;
    bool isOverlapped = false;
    bool isValid = false;
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // An ignored pair never touches; undoing it lets the pair meet again from the next step.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // Every collider the circle meets on its way, nearest first, including those it
    // overlaps at the start (distance 0). A distance of 0 gives only those.
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results);
    // The closest points of two colliders in the world.
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
};

} // namespace Engine
