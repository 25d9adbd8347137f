/*
 * Answers circle casts, circle overlaps and distance questions from the Box2D world, and passes
 * gravity and ignored pairs on to the modules that hold them. The two circle queries work in two
 * stages: QueryBox collects fixtures by bounding box, then an exact shape test decides. Without a
 * world they return an empty list.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/CircleSweep.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
using PhysicsWorld::FromB2;
using PhysicsWorld::ToB2;

// Layer n is bit n of the mask. DefaultRaycastLayers has bit 2 cleared, so a collider on layer 2
// gives 0 and is left out, while layer 3 tests the bit of value 8 and passes.
bool InMask(const Collider2D& collider, int layerMask) { return (layerMask & (1 << collider.Layer())) != 0; }

// Calls visit(fixture, collider) for each fixture whose box meets the given one.
template <class Visit>
void QueryBox(const b2AABB& box, Visit visit) {
    b2World* world = PhysicsWorld::Existing();
    if (!world) return;
    struct Query : b2QueryCallback {
        Visit* visit;
        bool ReportFixture(b2Fixture* fixture) override {
            if (auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) (*visit)(*fixture, *collider);
            // True tells Box2D to go on; false would end the query at the first fixture.
            return true;
        }
    } query;
    query.visit = &visit;
    world->QueryAABB(&query, box);
}
} // namespace

Vector2 Physics2D::Gravity() { return PhysicsWorld::Gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::SetGravity(gravity); }

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    ContactEvents::SetIgnored(a, b, ignore);
    // Box2D tests the filter again for the contacts of a refiltered fixture.
    if (a.Fixture()) a.Fixture()->Refilter();
    // Refilter also touches the broad-phase proxies, so a pair that has no contact left is looked
    // for again once it is no longer ignored.
    if (b.Fixture()) b.Fixture()->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) { return ContactEvents::IsIgnored(a, b); }

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!PhysicsWorld::Existing()) return hits;
    PhysicsWorld::PushTransforms();
    // An infinite or NaN distance becomes 0, which leaves only the colliders overlapped at the
    // start.
    distance = std::isfinite(distance) ? std::max(distance, 0.0f) : 0.0f;
    radius = std::max(radius, 0.0f);
    const Vector2 unit = direction.Normalized();
    if (unit == Vector2::Zero()) distance = 0;
    const Vector2 end = origin + unit * distance;
    b2AABB box;
    // The box covers the whole sweep: a circle of radius 0.5 cast 4 to the right from (0, 0) gives
    // (-0.5, -0.5) to (4.5, 0.5).
    box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
    QueryBox(box, [&](b2Fixture& fixture, Collider2D& collider) {
        if (!InMask(collider, layerMask)) return;
        auto hit = CircleSweep::Against(*fixture.GetShape(), fixture.GetBody()->GetTransform(), ToB2(origin), radius,
                                        ToB2(unit), distance);
        if (!hit) return;
        // A hit at distance 1 of 4 has fraction 0.25; a cast that does not move gets 0 instead of
        // dividing by zero.
        hits.push_back({FromB2(hit->point), FromB2(hit->normal), FromB2(hit->centroid), hit->distance,
                        distance > 0 ? hit->distance / distance : 0, &collider});
    });
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    if (!PhysicsWorld::Existing()) return found;
    PhysicsWorld::PushTransforms();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform at;
    at.Set(ToB2(point), 0);
    b2AABB box;
    box.lowerBound = {point.x - circle.m_radius, point.y - circle.m_radius};
    box.upperBound = {point.x + circle.m_radius, point.y + circle.m_radius};
    QueryBox(box, [&](b2Fixture& fixture, Collider2D& collider) {
        // A collider with several fixtures would be reported once for each, so one already found
        // is skipped.
        if (!InMask(collider, layerMask) || std::find(found.begin(), found.end(), &collider) != found.end()) return;
        if (b2TestOverlap(&circle, 0, fixture.GetShape(), 0, at, fixture.GetBody()->GetTransform()))
            found.push_back(&collider);
    });
    return found;
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    return collider.OverlapCollider(filter, results);
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    ColliderDistance2D result;
    if (!a.Fixture() || !b.Fixture()) return result;
    PhysicsWorld::PushTransforms();
    b2DistanceInput input;
    input.proxyA.Set(a.Fixture()->GetShape(), 0);
    input.proxyB.Set(b.Fixture()->GetShape(), 0);
    input.transformA = a.Fixture()->GetBody()->GetTransform();
    input.transformB = b.Fixture()->GetBody()->GetTransform();
    // Counts the shapes' radii, so that a circle is measured from its rim and not from its centre
    // point.
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    result.pointA = FromB2(output.pointA);
    result.pointB = FromB2(output.pointB);
    result.distance = output.distance;
    result.normal = (result.pointB - result.pointA).Normalized();
    // Box2D reports no negative distance, so overlapping shapes show as about 0 and the depth
    // stays unknown.
    result.isOverlapped = output.distance < 10 * b2_epsilon;
    result.isValid = true;
    return result;
}

} // namespace Engine
