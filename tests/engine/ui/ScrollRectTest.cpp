#include "engine/ui/ScrollRect.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/RectMask2D.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::UiPointerAction;

// A 200 x 200 view of a 600 tall list, which can scroll up by 400 before its end shows.
struct ScrollView {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* view = TestSupport::UiBox(canvas, "View", {100, 100}, {200, 200});
    GameObject* content = TestSupport::UiObject(view, "Content", {0, 1}, {1, 1}, {}, {0, 600});
    Engine::ScrollRect* scroll = nullptr;

    ScrollView() {
        content->GetRectTransform()->SetPivot({0.5f, 1});
        view->AddComponent<Engine::Image>();
        view->AddComponent<Engine::RectMask2D>();
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->content = content->GetRectTransform();
        TestSupport::StepFrames(1);
    }
    float Y() const { return content->GetRectTransform()->AnchoredPosition().y; }
};

void DragUp(float fromY, float toY) {
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {100, fromY});
    for (float y = fromY + 10; y <= toY; y += 10) Engine::EventSystem::Pointer(0, UiPointerAction::Move, {100, y});
}

TEST(ScrollRect, AScriptedDragMovesTheContentStretchesPastTheEndAndSpringsBack) {
    ScrollView list;
    DragUp(20, 210);
    // The drag begins once past the threshold, at 30: 180 further.
    EXPECT_FLOAT_EQ(list.Y(), 180);

    for (float y = 220; y <= 730; y += 10) Engine::EventSystem::Pointer(0, UiPointerAction::Move, {100, y});
    // 700 asked for, 400 allowed: the 300 beyond meet growing resistance.
    const float stretched = 400 + Engine::ScrollRect::RubberDelta(300, 200);
    EXPECT_NEAR(list.Y(), stretched, 1e-3f);
    EXPECT_GT(list.Y(), 400);
    EXPECT_LT(list.Y(), 500);

    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {100, 730});
    TestSupport::StepFrames(40);
    EXPECT_NEAR(list.Y(), 400, 0.5f) << "back at the end";
    EXPECT_NEAR(list.scroll->NormalizedPosition().y, 0, 1e-3f) << "the bottom shows";
    EXPECT_EQ(list.scroll->Velocity().y, 0);

    EXPECT_TRUE(Engine::EventSystem::Scroll({100, 100}, {0, 1}));
    EXPECT_NEAR(list.Y(), 400 - 20, 0.5f) << "a wheel notch up shows more of the top";
}

TEST(ScrollRect, LetGoMidListTheContentGlidesOnAndSlowsDown) {
    ScrollView list;
    DragUp(20, 100);
    TestSupport::StepFrames(1);
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {100, 140});
    TestSupport::StepFrames(1);
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {100, 140});
    const float released = list.Y();
    TestSupport::StepFrames(1);
    const float firstStep = list.Y() - released;
    TestSupport::StepFrames(1);
    const float secondStep = list.Y() - released - firstStep;
    EXPECT_GT(firstStep, 0);
    EXPECT_GT(secondStep, 0);
    EXPECT_LT(secondStep, firstStep);
    list.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(list.Y(), 0) << "the top shows";
}

// A slide run by code puts the content a whole view below its place and lifts it frame by
// frame: while code moves it, the elastic end must not pull it back, nor a fling carry it.
TEST(ScrollRect, AContentPositionSetByCodeIsLeftAloneUntilCodeStopsMovingIt) {
    ScrollView list;
    list.scroll->SetVelocity({0, 300});
    auto* rect = list.content->GetRectTransform();
    for (int frame = 0; frame < 3; ++frame) {
        rect->SetAnchoredPosition({0, -200}); // the same place again is still a write
        TestSupport::StepFrames(1);
        EXPECT_FLOAT_EQ(list.Y(), -200);
    }
    for (float y = -200; y < 0; y += 50) {
        rect->SetAnchoredPosition({0, y});
        TestSupport::StepFrames(1);
        EXPECT_FLOAT_EQ(list.Y(), y) << "held where code put it";
    }
    list.scroll->StopMovement();
    rect->SetAnchoredPosition({0, -100});
    TestSupport::StepFrames(1);
    EXPECT_FLOAT_EQ(list.Y(), -100);
    TestSupport::StepFrames(40);
    EXPECT_NEAR(list.Y(), 0, 0.5f) << "left alone, the end springs back";
}

} // namespace
