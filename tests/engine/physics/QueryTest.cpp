/*
 * Checks the Physics2D queries on small hand-placed scenes. Circle casts are measured against an
 * independent method: SteppedFirstTouch moves a Box2D circle along the path in tiny steps, and the
 * cast must agree with it on what is touched and how far along. The overlap checks sort names
 * first, so they do not depend on the order of the results. The last test moves an object and
 * queries it at once.
 */
#include "PhysicsTestObjects.h"

#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <box2d/box2d.h>
#include <optional>

namespace {
using namespace PhysicsTests;
using Engine::Collider2D;
using Engine::Physics2D;
using Engine::Vector2;

// The first distance at which a circle stepped in tiny increments overlaps the collider.
std::optional<float> SteppedFirstTouch(const Collider2D& collider, Vector2 origin, float radius, Vector2 direction,
                                       float distance) {
    // Unit length makes travelled a distance in world units, whatever the length of direction: {1,
    // 1} becomes about {0.707, 0.707}.
    const Vector2 unit = direction.Normalized();
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Fixture* fixture = collider.Fixture();
    // The step has to stay well below the 1e-3 tolerance on distances. A smaller one costs more
    // overlap tests; a sweep of 8 already takes about 40000.
    constexpr float Increment = 2e-4f;
    // The extra half step lets the end point be tested despite rounding in the running sum, and
    // the min below keeps the circle from going past it.
    for (float travelled = 0; travelled <= distance + Increment / 2; travelled += Increment) {
        b2Transform at;
        at.Set(Engine::PhysicsWorld::ToB2(origin + unit * std::min(travelled, distance)), 0);
        if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) return travelled;
        if (distance == 0) break;
    }
    return std::nullopt;
}

// Round spans x 2.5 to 3.5. Diamond's lowest corner is at y 3 - 0.707 = 2.293, and Wall's near
// face is at x 5.75. Hidden sits below the origin on layer 8.
class CircleCast : public ::testing::Test {
protected:
    void SetUp() override {
        auto* round = Place("Round", {3, 0});
        round->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        Box(Place("Diamond", {0, 3}, 45), {1, 1});
        Box(Place("Wall", {6, 0}), {0.5f, 4});
        auto* hidden = Place("Hidden", {0, -3});
        hidden->SetLayer(8);
        Box(hidden, {1, 1});
        // Gathered after the last object is placed, so Hidden is in the list too.
        colliders = Engine::FindObjectsOfType<Collider2D>();
    }
    std::vector<Collider2D*> colliders;
};

TEST_F(CircleCast, SweepsMatchASteppedCircleAndComeNearestFirst) {
    struct Case {
        const char* name;
        Vector2 origin;
        float radius;
        Vector2 direction;
        float distance;
        std::vector<std::string> hits; // in order
    };
    // The radii decide the close cases. Round and a 0.2 circle touch when their centres are 0.7
    // apart, so a path at y 0.69 grazes it and one at 0.72 misses. From x 4 over 1.5, the circle's
    // front reaches 5.7, short of Wall at 5.75. The diagonal path meets Diamond's face head on:
    // its centre is 2.121 away, less 0.5 for the half side and 0.3 for the radius, which leaves
    // about 1.32.
    const std::vector<Case> cases = {
        {"through the circle to the wall", {0, 0}, 0.2f, {1, 0}, 8, {"Round", "Wall"}},
        {"overlapping at the start", {2.8f, 0.1f}, 0.2f, {1, 0}, 1, {"Round"}},
        {"grazing the circle", {0, 0.69f}, 0.2f, {1, 0}, 4, {"Round"}},
        {"passing just above it", {0, 0.72f}, 0.2f, {1, 0}, 4, {}},
        {"shape behind the origin", {4, 0}, 0.2f, {1, 0}, 1.5f, {}},
        {"corner of the turned box", {0, 0}, 0.3f, {0, 1}, 4, {"Diamond"}},
        {"face of the turned box", {-1.5f, 1.5f}, 0.3f, {1, 1}, 3, {"Diamond"}},
        {"distance 0 away from everything", {0, 0}, 0.3f, {1, 0}, 0, {}},
        {"distance 0 inside the circle", {3, 0.2f}, 0.3f, {1, 0}, 0, {"Round"}},
        {"layer left out of the mask", {0, 0}, 0.3f, {0, -1}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mask clears bit 8 alone, so Hidden is the one object left out.
        const auto hits = Physics2D::CircleCastAll(c.origin, c.radius, c.direction, c.distance, ~(1 << 8));
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.collider->GetGameObject()->Name());
        EXPECT_EQ(names, c.hits);
        for (const auto& hit : hits) {
            const auto stepped = SteppedFirstTouch(*hit.collider, c.origin, c.radius, c.direction, c.distance);
            ASSERT_TRUE(stepped.has_value()) << hit.collider->GetGameObject()->Name();
            EXPECT_NEAR(hit.distance, *stepped, 1e-3f);
            // With distance 0 the division would be 0/0, so the expected fraction is 0.
            EXPECT_NEAR(hit.fraction, c.distance > 0 ? hit.distance / c.distance : 0, 1e-6f);
            const Vector2 expectedCentre = c.origin + c.direction.Normalized() * hit.distance;
            EXPECT_NEAR(hit.centroid.x, expectedCentre.x, 1e-4f);
            EXPECT_NEAR(hit.centroid.y, expectedCentre.y, 1e-4f);
            // The point lies on the collider's surface, one radius from the centre along the normal.
            EXPECT_NEAR(hit.normal.Magnitude(), 1, 1e-4f);
            // A circle that overlaps from the start may lie deep inside the shape, where one
            // radius back along the normal need not land on the surface.
            if (hit.distance > 0) {
                const Vector2 fromCentre = hit.centroid - hit.normal * c.radius;
                EXPECT_NEAR(fromCentre.x, hit.point.x, 1e-3f);
                EXPECT_NEAR(fromCentre.y, hit.point.y, 1e-3f);
            }
        }
        // Nothing the stepped circle touches is missing.
        for (Collider2D* collider : colliders) {
            // The stepped circle knows nothing of layers and would find Hidden in the downward
            // case.
            if (collider->Layer() == 8) continue;
            const bool reported = std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return h.collider == collider; });
            EXPECT_EQ(reported, SteppedFirstTouch(*collider, c.origin, c.radius, c.direction, c.distance).has_value())
                << collider->GetGameObject()->Name();
        }
    }
    // The downward case again without the mask: Hidden is now hit, so the mask was what kept it
    // out.
    EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 0.3f, {0, -1}, 4, Physics2D::AllLayers).size(), 1u);
}

TEST(PhysicsQueries, OverlapsFiltersAndClosestPoints) {
    auto* ballObject = Place("Ball", {0, 0});
    Ball(ballObject, 0.5f, {0, 0});
    // Ball reaches y -0.5 and this box's top is at -0.7 + 0.25 = -0.45, so they overlap by 0.05.
    // Above mirrors it. Pickup starts at x 0.35, also inside Ball.
    Box(Place("Below", {0, -0.7f}), {2, 0.5f});
    auto* above = Place("Above", {0, 0.7f});
    above->SetLayer(5);
    KinematicBox(above, {2, 0.5f});
    Box(Place("Pickup", {0.6f, 0}), {0.5f, 0.5f}, true);
    Box(Place("Far", {5, 5}), {1, 1});
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> result;
        for (auto* c : found) result.push_back(c->GetGameObject()->Name());
        std::sort(result.begin(), result.end());
        return result;
    };
    using Names = std::vector<std::string>;

    std::vector<Collider2D*> found;
    auto* body = ballObject->GetComponent<Engine::Rigidbody2D>();
    // The default filter leaves out the trigger Pickup, and the body's own collider is not
    // reported.
    EXPECT_EQ(body->OverlapCollider({}, found), 2);
    EXPECT_EQ(names(found), (Names{"Above", "Below"}));
    // The list is replaced by each call; appending would show Above and Below twice here.
    body->OverlapCollider({.useTriggers = true}, found);
    EXPECT_EQ(names(found), (Names{"Above", "Below", "Pickup"}));
    body->OverlapCollider({.useLayerMask = true, .layerMask = 1 << 5}, found);
    EXPECT_EQ(names(found), (Names{"Above"}));

    // Unlike the body's query, this one reports Ball itself, and triggers without being asked.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 0.8f)), (Names{"Above", "Ball", "Below", "Pickup"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({5, 5}, 0)), (Names{"Far"})); // a point query
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 0.8f, ~(1 << 5))), (Names{"Ball", "Below", "Pickup"}));

    auto* below = Engine::GameObject::Find("Below")->GetComponent<Collider2D>();
    const Vector2 closest = below->ClosestPoint({0.3f, 0});
    EXPECT_NEAR(closest.x, 0.3f, 1e-3f);
    EXPECT_NEAR(closest.y, -0.45f, 0.02f); // the top face, skin included
    EXPECT_EQ(below->ClosestPoint({0.2f, -0.7f}), (Vector2{0.2f, -0.7f})); // inside

    auto* far = Engine::GameObject::Find("Far")->GetComponent<Collider2D>();
    const auto apart = Physics2D::Distance(*below, *far);
    EXPECT_TRUE(apart.isValid);
    EXPECT_FALSE(apart.isOverlapped);
    // The nearest corners are Below's upper right (1, -0.45) and Far's lower left (4.5, 4.5),
    // about 6.06 apart. The tolerance leaves room for the skin around the boxes.
    EXPECT_NEAR(apart.distance, (Vector2(4.5f, 4.5f) - Vector2(1, -0.45f)).Magnitude(), 0.05f);
    EXPECT_TRUE(Physics2D::Distance(*below, *ballObject->GetComponent<Collider2D>()).isOverlapped);
}

TEST(PhysicsQueries, QueriesSeeObjectsWhereTheirTransformsAreNow) {
    auto* element = Place("Element", {0, 0});
    KinematicBox(element, {1, 1});
    // No simulation step follows, so the queries themselves have to pick up the move. A body left
    // behind at the origin would fail both checks.
    element->GetTransform().SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 0}, 0.1f).size(), 1u);
}

} // namespace
