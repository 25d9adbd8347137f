/*
 * Follows debug lines from the Draw call through the shared list, where they wait until their
 * frame or duration is over, to the pixels of a captured frame. It also checks that a screenshot
 * request is settled by the next frame, with a file when something is drawn and a warning when
 * nothing is.
 */
#include "engine/render/DebugLines.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/FrameCapture.h"
#include "support/SurfacePixels.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Color;
using Engine::DebugLines::Lines;
using TestSupport::StepFrames;

TEST(DebugLines, ALineShowsForItsFrameOrItsRealTime) {
    Engine::DebugLines::Draw({0, 0, 0}, {1, 0, 0}, Color::White());
    Engine::DebugLines::Draw({0, 0, 0}, {0, 1, 0}, Color::Black(), 0.25f);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].to, Engine::Vector3(0, 1, 0));
    Engine::Time::SetTimeScale(0); // real time: a paused game does not hold a line
    StepFrames(1);
    ASSERT_EQ(Lines().size(), 1u) << "a line without duration goes after its frame";
    // The 0.25 second line is still there after three frames in all and gone after the fourth, so
    // these counts hang on the frame length StepFrames uses.
    StepFrames(2);
    EXPECT_EQ(Lines().size(), 1u);
    StepFrames(1);
    EXPECT_TRUE(Lines().empty());
    // The time scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

// A camera showing 10 by 10 world units around the origin; 10 pixels per unit at 100 x 100.
void AddCamera() {
    Engine::GameObject* camera = Engine::GameObject::Create("Camera");
    camera->GetTransform().SetPosition({0, 0, -10});
    // The size is half the visible height: 5 gives 10 units, spread over 100 pixels.
    camera->AddComponent<Engine::Camera>()->orthographicSize = 5;
}

TEST(DebugLines, LinesAreDrawnOverTheWorldWhenARendererIsInstalled) {
    TestSupport::FrameCapture capture(100, 100);
    AddCamera();
    struct Drawer : Engine::Behaviour {
        // Drawn again on each update, because a line without a duration is gone after its frame.
        void Update() override { Engine::DebugLines::Draw({-2, 0, 0}, {2, 0, 0}, Color(1, 0, 1)); }
    };
    Engine::GameObject::Create("Drawer")->AddComponent<Drawer>();
    const SDL_Surface* frame = capture.Step();
    // Four units at 10 pixels a unit, one pixel wide, across the middle.
    const SDL_Rect ink = TestSupport::InkBounds(frame, {0, 0, 0, 255});
    EXPECT_EQ(ink.w, 40);
    EXPECT_EQ(ink.h, 1);
    // The row comes from the measured bounds, so the test does not depend on which side of the
    // middle the line is rounded to.
    EXPECT_EQ(TestSupport::PixelAt(frame, 50, ink.y), (TestSupport::Pixel{255, 0, 255, 255}));
}

TEST(ScreenCapture, TheNextDrawnFrameIsWrittenAndARunThatDrawsNothingSaysSo) {
    TestSupport::TemporaryDirectory directory;
    const auto path = directory.Path() / "shot.png";
    {
        TestSupport::LogCapture log;
        Engine::ScreenCapture::CaptureScreenshot(path.string());
        // No renderer is installed in this block, so the request is dropped with a warning naming
        // the file and does not linger into the capture below.
        StepFrames(1);
        EXPECT_FALSE(Engine::ScreenCapture::AnyPending());
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "shot.png"));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    TestSupport::FrameCapture capture(40, 20);
    Engine::ScreenCapture::CaptureScreenshot(path.string());
    capture.Step();
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
