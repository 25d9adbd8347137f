/*
 * Draws shapes and reads them back from Engine::DebugLines, comparing end points in the order they
 * were drawn. Lines stay in that list until their time runs out, so the tests step frames between
 * draws to begin with an empty list. A GameDebugLine is different: it is a game object with a
 * LineRenderer, so its test follows the life of that object instead.
 */
#include "framework/basics/Looper.h"
#include "framework/debugging/DebugDrawHelper.h"
#include "framework/debugging/DebugLoader.h"
#include "framework/debugging/GameDebugLine.h"

#include "engine/render/DebugLines.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vector3;
using Kestro::Skyrondel::Utility::Debugging::DebugDrawHelper;
using Kestro::Skyrondel::Utility::Debugging::GameDebugLine;
using Mode = DebugDrawHelper::ShapeDrawMode;
using Kestro::Skyrondel::Utility::Math::Shapes::Circle;

struct Segment {
    Vector3 from, to;
};

std::vector<Segment> Drawn() {
    std::vector<Segment> drawn;
    for (const auto& line : Engine::DebugLines::Lines()) drawn.push_back({line.from, line.to});
    return drawn;
}

// Order and direction of the lines both count. On a wrong number of lines ASSERT_EQ returns from
// this helper only; the calling test goes on.
void ExpectSegments(const std::vector<Segment>& expected) {
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (auto [a, b] : {std::pair{drawn[i].from, expected[i].from}, std::pair{drawn[i].to, expected[i].to}}) {
            EXPECT_NEAR(a.x, b.x, 1e-4f) << "line " << i;
            EXPECT_NEAR(a.y, b.y, 1e-4f) << "line " << i;
            EXPECT_EQ(a.z, 0);
        }
    }
}

TEST(DebugDrawHelper, RectanglesDrawTheirFrameAndCrossAsAsked) {
    struct Case {
        Mode mode;
        std::vector<Segment> lines;
    };
    // The rectangle is given as position (1, 2) and size (3, 4), so the opposite corner is (4, 6).
    // The frame runs anticlockwise from the bottom left.
    const Segment bottom{{1, 2, 0}, {4, 2, 0}}, right{{4, 2, 0}, {4, 6, 0}}, top{{4, 6, 0}, {1, 6, 0}},
        left{{1, 6, 0}, {1, 2, 0}}, rising{{1, 2, 0}, {4, 6, 0}}, falling{{4, 2, 0}, {1, 6, 0}};
    for (const Case& c : {Case{Mode::None, {}}, Case{Mode::Frame, {bottom, right, top, left}},
                          Case{Mode::Cross, {rising, falling}},
                          Case{Mode::All, {bottom, right, top, left, rising, falling}}}) {
        DebugDrawHelper::DrawRect(Engine::Vector2(1, 2), Engine::Vector2(3, 4), Color::White(), 1, c.mode);
        ExpectSegments(c.lines);
        // 20 frames of 1/16 s make 1.25 s.
        TestSupport::StepFrames(20); // past the second they show
    }
}

TEST(DebugDrawHelper, CirclesStepRoundFromTheRightAndPolygonsDrawTheirSides) {
    const Circle circle({1, 1}, 2);
    DebugDrawHelper::DrawCircle(circle, Color::White(), 0, 90, Mode::Frame);
    ExpectSegments({{{3, 1, 0}, {1, 3, 0}}, {{1, 3, 0}, {-1, 1, 0}}, {{-1, 1, 0}, {1, -1, 0}}, {{1, -1, 0}, {3, 1, 0}}});
    TestSupport::StepFrames(1);
    DebugDrawHelper::DrawCircle(circle, Color::White(), 0, 90, Mode::Cross);
    // The cross consists of spokes from the centre (1, 1). The first goes to the end of the first
    // step, (1, 3), so the starting point on the right, (3, 1), comes last.
    ExpectSegments({{{1, 1, 0}, {1, 3, 0}}, {{1, 1, 0}, {-1, 1, 0}}, {{1, 1, 0}, {1, -1, 0}}, {{1, 1, 0}, {3, 1, 0}}});
    TestSupport::StepFrames(1);

    TestSupport::LogCapture log;
    // A step of 0 or less would never come round the circle, so nothing is drawn and each call
    // logs one line.
    for (float step : {0.0f, -10.0f}) DebugDrawHelper::DrawCircle(circle, Color::White(), 0, step, Mode::All);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(log.Lines().size(), 2u);

    DebugDrawHelper::DrawPolygon({{0, 0}, {2, 0}, {0, 2}}, Color::White(), 0);
    ExpectSegments({{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {0, 2, 0}}, {{0, 2, 0}, {0, 0, 0}}});
}

TEST(DebugDrawHelper, ALooperDrawsItsBoxAsAMagentaFrame) {
    auto* object = Engine::GameObject::Create("Looper");
    object->GetTransform().SetPosition({10, 0, 0});
    auto* looper = object->AddComponent<Kestro::Skyrondel::Utility::Basics::Looper>();
    looper->min = {-1, -2, 0};
    looper->max = {1, 2, 0};
    looper->DrawDebug();
    // Without useWorldSpace the box is shifted by the object's position: x runs from 10 - 1 = 9 to
    // 10 + 1 = 11.
    ExpectSegments({{{9, -2, 0}, {11, -2, 0}}, {{11, -2, 0}, {11, 2, 0}}, {{11, 2, 0}, {9, 2, 0}}, {{9, 2, 0}, {9, -2, 0}}});
    EXPECT_EQ(Engine::DebugLines::Lines()[0].color, Color(1, 0, 1, 1));
    // Lets the first box expire, so that index 0 below is a line of the second one.
    TestSupport::StepFrames(1);
    looper->useWorldSpace = true;
    looper->DrawDebug();
    EXPECT_EQ(Engine::DebugLines::Lines()[0].from, Vector3(-1, -2, 0));
}

TEST(GameDebugLine, ATimedLineIsAHiddenObjectThatGoesAfterItsGameTime) {
    GameDebugLine* line = GameDebugLine::DrawLine({0, 0, 0}, {1, 2.5f, 0}, Color(1, 0, 0, 0.5f), 0.25f);
    Engine::GameObject* object = line->GetGameObject();
    EXPECT_EQ(object->Name(), "DebugLine (0, 0, 0) - (1, 2.5, 0)");
    EXPECT_EQ(object->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    auto* renderer = object->GetComponent<Engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 2.5f, 0}}));
    EXPECT_FLOAT_EQ(renderer->Style().StartWidth(), 0.1f);
    EXPECT_EQ(renderer->Style().StartColor(), Color(1, 0, 0, 1)) << "one colour key, opaque";

    // A Ref can be asked whether its object still exists, which the raw pointer cannot tell once
    // the object is destroyed.
    Engine::Ref<Engine::GameObject> kept = object;
    Engine::Time::SetTimeScale(0);
    // 8 frames are 0.5 s of real time, twice the line's 0.25 s, yet at scale 0 no game time
    // passes. The 4 frames at scale 1 further down are exactly 4 / 16 = 0.25 s.
    TestSupport::StepFrames(8);
    EXPECT_TRUE(kept.Exists()) << "scaled time";
    Engine::Time::SetTimeScale(1);
    TestSupport::StepFrames(4);
    EXPECT_FALSE(kept.Exists());

    Engine::Ref<Engine::GameObject> brief = GameDebugLine::DrawLine({0, 0, 0}, {1, 0, 0}, Color::White(), 0)->GetGameObject();
    TestSupport::StepFrames(1);
    EXPECT_FALSE(brief.Exists()) << "no time: gone at the end of the frame";
}

TEST(DebugLoader, RemovesItselfBeforeItsFirstFrame) {
    Engine::Ref<DebugLoader> loader = Engine::GameObject::Create("Loader")->AddComponent<DebugLoader>();
    EXPECT_TRUE(loader.Exists());
    TestSupport::StepFrames(1);
    EXPECT_FALSE(loader.Exists());
}

} // namespace
