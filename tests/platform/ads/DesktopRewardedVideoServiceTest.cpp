/*
 * Steps the desktop video service through frames of fixed length and checks when a placement
 * becomes ready and which answer a shown video gives. Settings go through a temporary JSON file
 * that is loaded over the defaults, so a test chooses reachability or the headless result before
 * it acts. Answers come back through a callback that appends to a vector, which lets a test check
 * how many came as well as their values. The current settings are shared by the process, so
 * teardown resets them.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "platform/ads/DesktopRewardedVideoService.h"
#include "platform/ads/VideoStandInPlayer.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::AdInterface;
using Platform::DesktopRewardedVideoService;
using Platform::ShowResult;
using TestSupport::StepFrames;

// One sixteenth is exact in binary, so the sums carry no rounding: 32 frames make exactly 2 s and
// 80 make exactly 5 s.
constexpr float Frame = 0.0625f; // real time counts the frame deltas in tests

class DesktopRewardedVideoServiceTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::Settings::ResetCurrent(); }

    void Use(const std::string& overrides) {
        const auto file = directory.Path() / "run.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it. A later call overwrites the same file.
        std::ofstream(file) << overrides;
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), file));
    }
    void Initialise() {
        service.Initialize(AdInterface::Basic, "game", false);
        service.Initialize(AdInterface::Placement, "game", false);
    }
    // Shows a video and records its answers.
    void Show() {
        Platform::RewardedVideo video{"rewardedVideo", 1};
        // Appending keeps a repeated answer visible, where a single variable would hide it.
        service.Show(video, [this](ShowResult result) { answers.push_back(result); });
    }

    TestSupport::TemporaryDirectory directory;
    DesktopRewardedVideoService service;
    std::vector<ShowResult> answers;
};

TEST_F(DesktopRewardedVideoServiceTest, APlacementIsReadyTwoSecondsOfRealTimeAfterInitialisingWhileReachable) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        Use(std::string(R"({"NetworkReachable": )") + (reachable ? "true" : "false") + "}");
        // A new service in each round makes the two seconds count from its own Initialize call.
        DesktopRewardedVideoService fresh;
        EXPECT_FALSE(fresh.IsInitialized(AdInterface::Placement));
        fresh.Initialize(AdInterface::Placement, "game", false);
        // 31 frames make 1.9375 s, one short of the limit; the single frame below brings it to 2
        // s.
        StepFrames(31, Frame);
        EXPECT_FALSE(fresh.IsReady(AdInterface::Placement, "video"));
        EXPECT_EQ(fresh.GetPlacementContent("video"), nullptr);
        StepFrames(1, Frame);
        EXPECT_EQ(fresh.IsReady(AdInterface::Placement, "video"), reachable);
        EXPECT_EQ(fresh.GetPlacementContent("video") != nullptr, reachable);
    }
}

TEST_F(DesktopRewardedVideoServiceTest, HeadlessItAnswersTheSettingOnTheNextFrame) {
    DesktopRewardedVideoService::SetHeadless(true);
    for (auto [text, result] : {std::pair{"Finished", ShowResult::Finished}, std::pair{"Skipped", ShowResult::Skipped},
                                std::pair{"Failed", ShowResult::Failed}}) {
        SCOPED_TRACE(text);
        Use(std::string(R"({"AdHeadlessResult": ")") + text + "\"}");
        answers.clear();
        Show();
        EXPECT_TRUE(answers.empty());
        StepFrames(1, Frame);
        EXPECT_EQ(answers, std::vector<ShowResult>{result});
        StepFrames(2, Frame);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(Engine::GameObject::Find("VideoStandIn"), nullptr) << "gone once it answered";
    }
}

TEST_F(DesktopRewardedVideoServiceTest, InAWindowTheCountdownFinishesAndSkipOrClosingSkips) {
    Show();
    auto* title = Engine::GameObject::Find("VideoStandIn/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->GetText(), "Video (stand-in)");
    // 79 frames make 4.9375 s. The remaining 0.0625 s reads "1", so the countdown rounds up.
    StepFrames(79, Frame);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Engine::GameObject::Find("VideoStandIn/Countdown")->GetComponent<Engine::Text>()->GetText(), "1");
    StepFrames(1, Frame);
    EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Finished}) << "after 5 s";

    Show();
    StepFrames(1, Frame);
    Engine::GameObject::Find("VideoStandIn/Skip")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(answers.back(), ShowResult::Skipped);

    StepFrames(1, Frame);
    Show();
    // No frame is stepped before the check, so quitting has to answer the open video at once.
    Engine::Runtime::ApplicationQuit();
    EXPECT_EQ(answers, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped, ShowResult::Skipped}));
}

} // namespace
