/*
 * Runs camera shakes as routines on a host object and measures how far the camera gets from its
 * starting point. A shake moves the camera a little each frame in the first half of its time,
 * keeps a list of those moves and takes them back in the second half. The first move is made
 * within StartNew, before another frame runs, and the host's count of running routines tells when
 * a shake has ended.
 */
#include "gameplay/effects/Screenshake.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Kestro::Skyrondel::Effects::Screenshake;

class ScreenshakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag(Engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition(start);
        camera = eye->AddComponent<Engine::Camera>();
        host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
        TestSupport::StepFrames(1, frame); // the shake's first step reads this frame's delta
    }

    Engine::Vector3 Offset() const { return camera->GetTransform().Position() - start; }

    // Steps until the shake has ended; the largest distance from the start on the way.
    float Run(float delta) {
        float farthest = 0;
        for (int i = 0; i < 100 && host->RunningRoutineCount() > 0; ++i) {
            farthest = std::max(farthest, Offset().Magnitude());
            TestSupport::StepFrames(1, delta);
        }
        EXPECT_EQ(host->RunningRoutineCount(), 0u);
        return farthest;
    }

    static constexpr float frame = 1.0f / 64;
    // An uneven starting point shows that the shake moves the camera relative to where it is.
    const Engine::Vector3 start{0.25f, -0.5f, -10};
    Engine::Camera* camera = nullptr;
    Engine::Behaviour* host = nullptr;
};

TEST_F(ScreenshakeTest, JoltsAgainstTheDirectionBySeverityTimesHalfTheTimeAndComesBack) {
    struct Case {
        float severity;
        float expectedPeak;
    };
    // A bounce at the base velocity has severity 0; at the maximum velocity 1.
    for (const Case& c : {Case{0, 0}, Case{1, 0.1f}}) {
        SCOPED_TRACE(c.severity);
        Screenshake::StartNew({0, 3}, 0, c.severity, 0.2f, *host);
        EXPECT_LE(Offset().y, 0) << "moving up, the camera drops";
        // Severity 1 over 0.2 s peaks near 1 * 0.2 / 2 = 0.1. Moves come in whole frames of 1/64,
        // so 6 of them reach 0.094 and 7 reach 0.109; the tolerance is one such move.
        EXPECT_NEAR(Run(frame), c.expectedPeak, frame * c.severity + 1e-6f);
        EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
    }
}

TEST_F(ScreenshakeTest, TheWobbleStaysWithinTheSpread) {
    auto shake = Screenshake::StartNew({1, 0}, 10, 1, 1, *host);
    // Ten frames are about 0.16 s of a 1 s shake, well inside the half that still adds moves.
    TestSupport::StepFrames(10, frame);
    ASSERT_FALSE(shake->Moves().empty());
    for (Engine::Vector2 move : shake->Moves()) {
        EXPECT_NEAR(move.Magnitude(), frame, 1e-6f);
        EXPECT_LE(std::abs(Engine::Vector2::SignedAngle({-1, 0}, move)), 10.0001f);
    }
}

TEST_F(ScreenshakeTest, LongFramesCutTheHalvesShort) {
    // 0.1 s after the start frame: past half of 0.15 s, so the next step undoes one move.
    Screenshake::StartNew({1, 0}, 0, 1, 0.15f, *host);
    TestSupport::StepFrames(1, 0.1f);
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
    // Lets the first shake finish, so that the routine count at the end speaks for the second one
    // alone.
    Run(frame);

    // Past the whole time in one step: every move is undone there and the shake ends.
    auto whole = Screenshake::StartNew({1, 0}, 0, 1, 0.1f, *host);
    EXPECT_LT(Offset().x, 0);
    TestSupport::StepFrames(1, 0.1f);
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(ScreenshakeTest, OverlappingShakesAddUpAndEachUndoesItsOwn) {
    Screenshake::StartNew({1, 0}, 0, 1, 0.5f, *host);
    TestSupport::StepFrames(4, frame);
    // This shake starts while the camera is already displaced. Each may take back only its own
    // moves; going back to a remembered position would disturb the other.
    Screenshake::StartNew({0, 1}, 0, 2, 0.25f, *host);
    TestSupport::StepFrames(2, frame);
    EXPECT_LT(Offset().x, 0);
    EXPECT_LT(Offset().y, 0);
    Run(frame);
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
}

TEST_F(ScreenshakeTest, ResetUndoesTheMovesAndStartsOver) {
    auto shake = Screenshake::StartNew({1, 0}, 0, 1, 1, *host);
    TestSupport::StepFrames(3, frame);
    shake->Reset();
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
    EXPECT_TRUE(shake->Moves().empty());
    // Reset does not stop the routine: the next frame records the first move of a new run.
    TestSupport::StepFrames(1, frame);
    EXPECT_EQ(shake->Moves().size(), 1u);
}

TEST_F(ScreenshakeTest, AShakeCutShortPutsTheCameraBack) {
    Screenshake::StartNew({1, 0}, 0, 1, 1, *host);
    TestSupport::StepFrames(3, frame);
    EXPECT_LT(Offset().x, 0);
    // No frame runs after this, so the moves have to be undone while the routine is being stopped.
    host->StopAllRoutines();
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f);
}

} // namespace
