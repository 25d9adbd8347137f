/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into world
 * corners, and what a change of parent keeps. The first test runs a table of rects against one
 * parent, then resizes that parent and reads a stretched child left in the tree by the table. The
 * second moves a child between two parents, first keeping its world place and then its local
 * values.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// One row: the inputs of a rect and the two opposite corners expected from them. The text also
// becomes the child's name, and the lookup after the loop depends on it.
struct CornerCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;
};

// The parent is 200 x 100 around its origin: from (-100, -50) to (100, 50).
TEST(RectTransform, CornersFollowAnchorsPivotPositionAndSize) {
    // In the last row the anchors span x from -50 to 50, so the width is 100 + 10 = 110. The pivot
    // sits on the left edge at -50 + 5 = -45, which puts the right edge at 65.
    const CornerCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {-10, -5}, {10, 5}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {-90, -30}, {-60, 10}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45}, {90, 45}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, {45, 25}, {95, 45}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-100, 20}, {100, 50}},
        {"middle half, pivot at the left", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {5, 0}, {10, 20}, {-45, -10}, {65, 10}},
    };
    GameObject* parent = GameObject::Create("Parent", GameObject::TransformKind::Rect);
    parent->GetRectTransform()->SetSizeDelta({200, 100});
    for (const auto& c : cases) {
        GameObject* child = TestSupport::UiObject(parent, c.what, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        // The builder call takes no pivot, so it has to be set before the corners are read.
        child->GetRectTransform()->SetPivot(c.pivot);
        const auto corners = child->GetRectTransform()->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-4f) << c.what;
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-4f) << c.what;
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-4f) << c.what;
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-4f) << c.what;
        EXPECT_NEAR(corners[1].x, c.bottomLeft.x, 1e-4f) << c.what << ": top-left";
        EXPECT_NEAR(corners[1].y, c.topRight.y, 1e-4f) << c.what << ": top-left";
    }
    // A stretched child follows its parent's new size without being touched.
    GameObject* stretched = parent->FindChild("stretched with a margin");
    // The width becomes 400 - 20 = 380, half of it on either side. Forcing the width to 100 then
    // needs a size delta of 100 - 400 = -300.
    parent->GetRectTransform()->SetSizeDelta({400, 100});
    EXPECT_NEAR(stretched->GetRectTransform()->GetWorldCorners()[2].x, 190, 1e-4f);
    stretched->GetRectTransform()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(stretched->GetRectTransform()->GetRect().width, 100);
    EXPECT_EQ(stretched->GetRectTransform()->SizeDelta().x, -300);
}

TEST(RectTransform, ReparentingKeepsTheWorldCornersOrTheLocalPlace) {
    GameObject* left = TestSupport::UiObject(nullptr, "Left", {0, 0}, {0, 0}, {100, 100}, {200, 200});
    GameObject* right = TestSupport::UiObject(nullptr, "Right", {0, 0}, {0, 0}, {400, 300}, {100, 100});
    right->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* child = TestSupport::UiObject(left, "Child", {1, 1}, {1, 1}, {-10, -20}, {40, 30});
    const auto before = child->GetRectTransform()->GetWorldCorners();

    // The new parent is scaled by 2, so the child needs a local scale of 0.5 to keep its world
    // size. The move back keeps local values, so that 0.5 stays.
    child->SetParent(right, true);
    const auto after = child->GetRectTransform()->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
    }
    const Vector2 anchored = child->GetRectTransform()->AnchoredPosition();
    child->SetParent(left, false);
    EXPECT_EQ(child->GetRectTransform()->AnchoredPosition(), anchored) << "without keeping the world place";
    EXPECT_EQ(child->GetTransform().LocalScale().x, 0.5f);
}

} // namespace
