/*
 * Checks how world values come from a chain of parents, how rects follow their parent's size, and
 * how changes reach descendants. Several tests share one turned and scaled parent with a child,
 * whose world values can be worked out by hand. The later tests read a position first and change
 * the parent afterwards, so a stale cached value would show. Dimension notices are counted once
 * the layout phase has run.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include "engine/ui/LayoutPhase.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Vector3;

// Compares by component within 1e-4, because rotations in floating point seldom give exact whole
// numbers.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Pair {
    GameObject* parent;
    GameObject* child;
};

// A parent at (10, 0) turned 90 degrees and scaled 2, with a child at local (1, 0).
Pair TurnedParentWithChild() {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("Child");
    // Parenting without keeping world values leaves the child's local scale at 1, so it takes on
    // the parent's scale of 2.
    child->SetParent(parent, false);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    return {parent, child};
}

TEST(Transform, WorldValuesComposeParentRotationScaleAndPosition) {
    auto [parent, child] = TurnedParentWithChild();
    Engine::Transform& t = child->GetTransform();
    // Local (1, 0) scaled by 2 is (2, 0), turned by 90 degrees (0, 2), and moved by (10, 0) gives
    // (10, 2).
    ExpectNear(t.Position(), {10, 2, 0});
    ExpectNear(t.LossyScale(), {2, 2, 1});
    EXPECT_NEAR(t.EulerAngles().z, 90, 1e-3f);
    ExpectNear(parent->GetTransform().InverseTransformPoint(t.Position()), {1, 0, 0});
    // The way back: less the parent's position this is (0, -4), turned by -90 degrees (-4, 0), and
    // halved (-2, 0). The world angle of 180 likewise leaves 180 - 90 = 90 locally.
    t.SetPosition({10, -4, 0});
    ExpectNear(t.LocalPosition(), {-2, 0, 0});
    t.SetEulerAngles({0, 0, 180});
    EXPECT_NEAR(t.LocalEulerAngles().z, 90, 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldValuesOnlyWhenAsked) {
    auto [parent, child] = TurnedParentWithChild();
    // With no parent, local and world values are the same, so the world scale of 2 and angle of 90
    // must now be stored in the child itself.
    child->SetParent(nullptr, true);
    ExpectNear(child->GetTransform().Position(), {10, 2, 0});
    ExpectNear(child->GetTransform().LocalScale(), {2, 2, 1});
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 90, 1e-3f);

    child->SetParent(parent, true);
    ExpectNear(child->GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(child->GetTransform().LocalScale(), {1, 1, 1});
    // Without keeping the world place, the local (1, 0) stays and becomes the world position.
    child->SetParent(nullptr, false);
    ExpectNear(child->GetTransform().Position(), {1, 0, 0});
}

TEST(Transform, QuaternionEulerRoundTrip) {
    // The 270 must come back as 270 and not as -90.
    for (Vector3 angles : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{10, 20, 30}, Vector3{0, 0, 270}})
        ExpectNear(Engine::Quaternion::Euler(angles).EulerAngles(), angles);
}

TEST(RectTransform, RectFollowsAnchorsPivotAndParentSize) {
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvasRect = canvas->GetRectTransform();
    canvasRect->SetSizeDelta({400, 800});
    GameObject* panel = GameObject::Create("Panel", GameObject::TransformKind::Rect);
    panel->SetParent(canvas, false);
    auto* rect = panel->GetRectTransform();

    // Stretched across the bottom half, 20 units narrower, pivot at its bottom-left.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0.5f});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({-20, 0});
    rect->SetAnchoredPosition({10, 0});
    // The rect is measured from the pivot, so it starts at 0, 0. Its width is 400 - 20 = 380 and
    // its height half of 800. The pivot lies 10 right of the canvas corner at (-200, -400).
    EXPECT_EQ(rect->GetRect(), (Engine::Rect{0, 0, 380, 400}));
    ExpectNear(rect->LocalPosition(), {-190, -400, 0});
    auto corners = rect->GetWorldCorners();
    // The corners run clockwise from the bottom-left: top-left, top-right, bottom-right.
    ExpectNear(corners[0], {-190, -400, 0});
    ExpectNear(corners[1], {-190, 0, 0});
    ExpectNear(corners[2], {190, 0, 0});
    ExpectNear(corners[3], {190, -400, 0});

    canvasRect->SetSizeDelta({600, 800});
    // 600 - 20 = 580; the fixed width of 100 then means a size delta of 100 - 600 = -500.
    EXPECT_EQ(rect->GetRect().width, 580);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rect->SizeDelta().x, -500);
    // The anchor corner is now at (-300, -400), so a local position of 0 is an anchored position
    // of (300, 400). The z value has no part in it.
    rect->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{300, 400}));
}

TEST(RectTransform, DimensionChangesReachTheObjectAndStretchedChildren) {
    struct Counter : Engine::Behaviour {
        int changes = 0;
        void OnRectTransformDimensionsChange() override { ++changes; }
    };
    GameObject* parent = GameObject::Create("Parent", GameObject::TransformKind::Rect);
    GameObject* stretched = GameObject::Create("Stretched", GameObject::TransformKind::Rect);
    GameObject* fixed = GameObject::Create("Fixed", GameObject::TransformKind::Rect);
    stretched->SetParent(parent);
    fixed->SetParent(parent);
    stretched->GetRectTransform()->SetAnchorMax({1, 1});
    stretched->GetRectTransform()->SetAnchorMin({0, 0});
    // The counters are added after the anchors are set, so they don't hear those changes as they
    // are made.
    auto onParent = parent->AddComponent<Counter>();
    auto onStretched = stretched->AddComponent<Counter>();
    auto onFixed = fixed->AddComponent<Counter>();
    parent->GetRectTransform()->SetSizeDelta({50, 60});
    // The same size again must not lead to a second notice.
    parent->GetRectTransform()->SetSizeDelta({50, 60});
    Engine::LayoutPhase::Run();
    EXPECT_EQ(onParent->changes, 1);
    EXPECT_EQ(onStretched->changes, 1);
    // Its size doesn't depend on the parent's, so a resized parent is no change for it.
    EXPECT_EQ(onFixed->changes, 0);
}

TEST(Transform, ChangesReachDescendantsThroughTheCachedMatricesAndTheirChangeCounts) {
    auto [parent, child] = TurnedParentWithChild();
    GameObject* grandchild = GameObject::Create("Grandchild");
    grandchild->SetParent(child, false);
    // Reading the position here gives the caches a value that the next change has to invalidate.
    ExpectNear(grandchild->GetTransform().Position(), {10, 2, 0});
    const auto seen = grandchild->GetTransform().ChangeCount();
    const auto seenParent = parent->GetTransform().ChangeCount();

    parent->GetTransform().SetLocalPosition({0, 5, 0});
    parent->GetTransform().SetLocalPosition({0, 5, 0}); // no change
    EXPECT_EQ(parent->GetTransform().ChangeCount(), seenParent + 1);
    // The grandchild's count must merely grow; by how much is left open, while the parent's must
    // rise by exactly one.
    EXPECT_GT(grandchild->GetTransform().ChangeCount(), seen);
    ExpectNear(grandchild->GetTransform().Position(), {0, 7, 0});
    // The inverse must be renewed along with the forward matrix, or this point would not map back
    // to the origin.
    ExpectNear(grandchild->GetTransform().InverseTransformPoint({0, 7, 0}), {0, 0, 0});

    const auto beforeMove = grandchild->GetTransform().ChangeCount();
    // The local values stay as they are, yet the world position moves from (0, 7) to the origin,
    // so the count has to rise.
    grandchild->SetParent(nullptr, false);
    EXPECT_GT(grandchild->GetTransform().ChangeCount(), beforeMove);
    ExpectNear(grandchild->GetTransform().Position(), {0, 0, 0});
}

TEST(RectTransform, AParentsSizeMovesAnchoredChildrenInTheCache) {
    GameObject* parent = GameObject::Create("Parent", GameObject::TransformKind::Rect);
    GameObject* corner = GameObject::Create("Corner", GameObject::TransformKind::Rect);
    corner->SetParent(parent, false);
    corner->GetRectTransform()->SetAnchorMin({1, 1});
    corner->GetRectTransform()->SetAnchorMax({1, 1});
    parent->GetRectTransform()->SetSizeDelta({100, 100});
    ExpectNear(corner->GetTransform().Position(), {50, 50, 0});
    // The top-right anchor moves from x 50 to 100. Nothing on the child was set, so the parent's
    // resize alone must refresh its cached position.
    parent->GetRectTransform()->SetSizeDelta({200, 100});
    ExpectNear(corner->GetTransform().Position(), {100, 50, 0});
}

} // namespace
