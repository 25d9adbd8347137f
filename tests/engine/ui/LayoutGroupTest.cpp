/*
 * Checks the rectangles that a column and a grid give their children, and the size a fitter gives
 * the list itself. The objects have no canvas above them and their pivot is at the top left, so
 * world corners read directly as offsets from the list's top left, with y negative going down. A
 * layout is rebuilt either at once through LayoutRebuilder or by the layout phase after a child
 * was added or switched off.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/LayoutRebuilder.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// Starts at 10 x 10 so that any other size in the results comes from the layout. The preferred
// height is the one wish it states.
GameObject* Row(GameObject* parent, const std::string& name, float preferredHeight) {
    GameObject* row = TestSupport::UiObject(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    row->AddComponent<Engine::LayoutElement>()->preferredHeight = preferredHeight;
    return row;
}

// Bottom-left and top-right corners in the list's space (its top-left is (0, 0)).
std::pair<Vector2, Vector2> Box(GameObject* child) {
    const auto corners = child->GetRectTransform()->GetWorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

TEST(LayoutGroup, AColumnWithSpacingAndASizeFitterAfterOneRebuild) {
    GameObject* list = TestSupport::UiObject(nullptr, "List", {0, 0}, {0, 0}, {}, {200, 0});
    // With the pivot on the top edge the list grows downwards as the fitter changes its height, so
    // earlier rows keep their places.
    list->GetRectTransform()->SetPivot({0, 1});
    auto* column = list->AddComponent<Engine::VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 5;
    column->childForceExpandHeight = false;
    list->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = Row(list, "A", 20);
    GameObject* b = Row(list, "B", 30);
    GameObject* c = Row(list, "C", 40);

    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetRectTransform());
    EXPECT_EQ(list->GetRectTransform()->GetRect().height, 10 + 20 + 5 + 30 + 5 + 40 + 10);
    // The width is 200 less 10 of padding on each side, giving x 10 to 190. A takes y -10 to -30,
    // and B starts 5 lower at -35.
    EXPECT_EQ(Box(a), std::make_pair(Vector2(10, -30), Vector2(190, -10)));
    EXPECT_EQ(Box(b), std::make_pair(Vector2(10, -65), Vector2(190, -35)));
    EXPECT_EQ(Box(c), std::make_pair(Vector2(10, -110), Vector2(190, -70)));

    // A new child marks the layout; the frame's layout phase rebuilds it.
    Row(list, "D", 10);
    Engine::LayoutPhase::Run();
    // The old 120 plus a spacing of 5 and D's 10.
    EXPECT_EQ(list->GetRectTransform()->GetRect().height, 135);
    c->SetActive(false);
    Engine::LayoutPhase::Run();
    // Taking out C removes its 40 and one spacing: 135 - 45 = 90.
    EXPECT_EQ(list->GetRectTransform()->GetRect().height, 90) << "an inactive child takes no room";
}

TEST(LayoutGroup, GridFillsRowsByTheColumnCountAndCentresTheBlock) {
    GameObject* grid = TestSupport::UiObject(nullptr, "Grid", {0, 0}, {0, 0}, {}, {300, 200});
    grid->GetRectTransform()->SetPivot({0, 1});
    auto* layout = grid->AddComponent<Engine::GridLayoutGroup>();
    layout->cellSize = {50, 40};
    layout->spacing = {10, 5};
    layout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    std::vector<GameObject*> cells;
    // Their own 1 x 1 size has to give way to the grid's 50 x 40 cells.
    for (int i = 0; i < 3; ++i) cells.push_back(TestSupport::UiObject(grid, "Cell", {}, {}, {}, {1, 1}));

    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid->GetRectTransform());
    // Two columns of 50 with 10 between: 110 wide, centred in 300.
    EXPECT_EQ(Box(cells[0]), std::make_pair(Vector2(95, -40), Vector2(145, 0)));
    // One cell and one gap to the right of the first: 95 + 50 + 10 = 155.
    EXPECT_EQ(Box(cells[1]), std::make_pair(Vector2(155, -40), Vector2(205, 0)));
    // The third cell no longer fits the two columns, so it opens a second row at the left, 40 + 5
    // = 45 down.
    EXPECT_EQ(Box(cells[2]), std::make_pair(Vector2(95, -85), Vector2(145, -45)));
    // Axis 1 is the vertical one: two rows of 40 and one gap of 5.
    EXPECT_EQ(layout->GetLayoutSizes(1).preferred, 85);
}

} // namespace
