/*
 * Runs the ad flow from request to result against a scripted video service. A test makes the
 * manager, whose preloaders pick up ready videos as frames pass, and calls StartAd with a handler;
 * it then answers the shown video itself, and the result comes back through the handler's
 * callbacks. The service has to be installed before the manager is made, since the manager starts
 * it on creation. Waits and fades move with stepped frames, so they come out at exact frame
 * counts.
 */
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "screens/notifications/NoInternetConnectionNotification.h"
#include "services/ads/AdHandler.h"
#include "services/ads/AdLoadingScreen.h"
#include "services/ads/AdManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::Ads::AdLoadingScreen;
using Kestro::Skyrondel::Ads::IAdResultHandler;
using Kestro::Skyrondel::Managers::Ads::AdHandler;
using Kestro::Skyrondel::Managers::Ads::AdManager;
using Kestro::Skyrondel::Managers::Ads::AdType;
using Kestro::Skyrondel::UI::Notifications::NoInternetConnectionNotification;
using Platform::ShowResult;
using TestSupport::StepFrames;

// Frames of 0.25 s of game time: the clocks take at most 0.1 s a frame, so 1/16 s at four
// times the speed.
constexpr float Frame = 0.0625f;
constexpr float GameSpeed = 4;

// The manager over the scripted service, with the banner and the overlay the default
// callbacks use.
class AdManagerTest : public ::testing::Test {
protected:
    // The data directory is fresh, so the watched count starts at 0, and the service is in place
    // before a test makes its manager.
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string());
        service = std::make_shared<Platform::ScriptedRewardedVideoService>();
        Platform::IRewardedVideoService::Install(service);
        Engine::Time::SetTimeScale(GameSpeed);
    }
    void TearDown() override {
        // SetReachable may have put its own settings in place; the next test has to start from the
        // usual ones.
        Platform::Settings::ResetCurrent();
        Platform::DataDirectory::Reset();
    }

    // Loads the default settings with a one-entry override file on top. The stream is a temporary,
    // so the file is written and closed before Load reads it.
    void SetReachable(bool reachable) {
        const auto file = temporary.Path() / "run.json";
        std::ofstream(file) << R"({"NetworkReachable": )" << (reachable ? "true" : "false") << "}";
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), file));
    }

    AdManager& MakeManager() { return *Engine::GameObject::Create("Ads")->AddComponent<AdManager>(); }

    // A manager whose preloaders hold a video of each kind.
    AdManager& ManagerWithVideos() {
        // Ready before the manager exists, so the preloaders find their videos at once; the two
        // frames below are enough for both kinds.
        service->SetAllReady(true);
        AdManager& manager = MakeManager();
        StepFrames(2, Frame);
        EXPECT_TRUE(manager.Preloader(AdType::Video).HasAdPrepared());
        EXPECT_TRUE(manager.Preloader(AdType::VideoSkipable).HasAdPrepared());
        return manager;
    }

    NoInternetConnectionNotification& MakeBanner() {
        Engine::GameObject* canvas = TestSupport::CanvasRoot("Popups");
        Engine::GameObject* object = TestSupport::UiObject(canvas, "Banner", {0, 0.7f}, {0, 0.7f}, {0, 0}, {300, 90});
        return *object->AddComponent<NoInternetConnectionNotification>();
    }

    AdLoadingScreen& MakeOverlay() {
        Engine::GameObject* canvas = TestSupport::CanvasRoot("Overlay");
        Engine::GameObject* object = TestSupport::UiObject(canvas, "Loading", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // In place before AdLoadingScreen is added, as the overlay fades through the alpha of this
        // group.
        object->AddComponent<Engine::CanvasGroup>();
        return *object->AddComponent<AdLoadingScreen>();
    }

    // A handler that writes down every callback.
    std::shared_ptr<AdHandler> Recorder() {
        // The callbacks write to the fixture's events, so the handler must not be called once the
        // fixture is gone. Assigning them replaces the defaults, which is why tests with a
        // Recorder need neither banner nor overlay.
        auto handler = std::make_shared<AdHandler>();
        handler->OnAnyResult = [this](AdType type) { events.push_back(type == AdType::Video ? "any Video" : "any VideoSkipable"); };
        handler->OnFailCallback = [this] { events.push_back("fail"); };
        handler->OnSkipCallback = [this] { events.push_back("skip"); };
        handler->OnCompleteCallback = [this] { events.push_back("complete"); };
        handler->OnInitializeCallback = [this] { events.push_back("initialize"); };
        handler->OnInitializationCompleteCallback = [this] { events.push_back("initialized"); };
        handler->OnInitializationFailedCallback = [this] { events.push_back("initialization failed"); };
        return handler;
    }

    // Reads the running total kept by ConfigMapping. It grows through a test, so a loop over
    // several videos has to compare it before and after.
    static std::int32_t Watched() {
        return Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->AdsWatched();
    }

    TestSupport::TemporaryDirectory temporary;
    TestSupport::LogCapture log;
    std::shared_ptr<Platform::ScriptedRewardedVideoService> service;
    std::vector<std::string> events;
};

TEST_F(AdManagerTest, StartsTheServiceWithTheGameIdAndTestModeOff) {
    // No frame is stepped: adding the component is enough to start the service.
    MakeManager();
    EXPECT_EQ(service->lastGameId, Platform::Settings::Current().Text("AdGameId"));
    EXPECT_FALSE(service->lastTestMode);
    EXPECT_TRUE(service->IsInitialized(Platform::AdInterface::Basic));
    EXPECT_TRUE(service->IsInitialized(Platform::AdInterface::Placement));
}

TEST_F(AdManagerTest, AHeldVideoShowsAtOnceAndItsResultReachesTheRightCallback) {
    struct Case {
        AdType type;
        ShowResult result;
        const char* placement;
        std::vector<std::string> answer;
        std::int32_t watched;
    };
    // Video belongs to the placement rewardedVideo and VideoSkipable to video. A skipped video
    // still counts as watched and a failed one does not. OnAnyResult comes before the callback for
    // the result itself.
    const Case cases[] = {
        {AdType::Video, ShowResult::Finished, "rewardedVideo", {"any Video", "complete"}, 1},
        {AdType::VideoSkipable, ShowResult::Skipped, "video", {"any VideoSkipable", "skip"}, 1},
        {AdType::Video, ShowResult::Failed, "rewardedVideo", {"any Video", "fail"}, 0},
    };
    AdManager& manager = ManagerWithVideos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement + std::string(" ") + Platform::ShowResultName(c.result));
        events.clear();
        const std::int32_t before = Watched();
        manager.StartAd(c.type, Recorder());
        EXPECT_EQ(events, (std::vector<std::string>{"initialize", "initialized"})) << "both in the calling frame";
        // Ends the test when nothing shows, as back() on an empty list would be undefined.
        ASSERT_TRUE(service->IsShowing());
        EXPECT_EQ(service->shown.back(), c.placement);
        EXPECT_TRUE(AdManager::IsLoadingAd());
        // Cleared so that the comparison after Answer sees the result callbacks alone.
        events.clear();
        service->Answer(c.result);
        EXPECT_EQ(events, c.answer);
        EXPECT_EQ(Watched() - before, c.watched);
        EXPECT_FALSE(AdManager::IsLoadingAd());
        // Needed by the third case, which asks for a Video again after the first case used one up.
        StepFrames(2, Frame); // the taken video is replaced
    }
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Ad finished: Skipped"));
}

TEST_F(AdManagerTest, ACompleteOnlyHandlerShowsTheBannerOnFailureAndNothingOnSkip) {
    NoInternetConnectionNotification& banner = MakeBanner();
    MakeOverlay();
    AdManager& manager = ManagerWithVideos();
    // Leaves the other callbacks at their defaults: a failure then shows the banner and a skip
    // does nothing. The reward would appear in events on completion alone.
    auto completeOnly = [this] { return std::make_shared<AdHandler>([this] { events.push_back("reward"); }, false); };

    manager.StartAd(AdType::VideoSkipable, completeOnly());
    service->Answer(ShowResult::Skipped);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(banner.IsDisplayed());

    StepFrames(2, Frame);
    manager.StartAd(AdType::Video, completeOnly());
    service->Answer(ShowResult::Failed);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(banner.IsDisplayed()) << "the default fail callback";
}

TEST_F(AdManagerTest, WithoutAHeldVideoTheRequestWaitsTheTimeOutOnlyWhileReachable) {
    struct Case {
        bool reachable;
        const char* line;
        // Frames after which the request must still be pending; the next frame fails it.
        int framesStillWaiting;
    };
    // 5 s at 0.25 s a frame are 20 frames, and the wait ends when more than the time-out has
    // passed, so frame 21 fails it. With a time-out of 0 s the request survives the calling frame
    // and fails on the first step. 0.25 is exact in binary, so 20 of them add up to 5 without
    // rounding error.
    for (const Case& c : {Case{true, "No Ad was prepared. Try to load an ad for 5s", 20}, Case{false, "No Ad was prepared. Try to load an ad for 0s", 0}}) {
        SCOPED_TRACE(c.line);
        SetReachable(c.reachable);
        AdManager& manager = MakeManager();
        events.clear();
        manager.StartAd(AdType::Video, Recorder());
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, c.line));
        StepFrames(c.framesStillWaiting, Frame); // 5.0 s: not more than the time-out yet
        EXPECT_EQ(events, (std::vector<std::string>{"initialize"}));
        EXPECT_TRUE(AdManager::IsLoadingAd());
        StepFrames(1, Frame);
        // A time-out is reported in two stages: first that initialization failed, then as an
        // ordinary failed result through OnAnyResult and the fail callback.
        EXPECT_EQ(events, (std::vector<std::string>{"initialize", "initialization failed", "any Video", "fail"}));
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "load timed out"));
        EXPECT_FALSE(AdManager::IsLoadingAd());
        // Removed so that the manager of the next pass does not run beside this one.
        Engine::Object::DestroyImmediate(manager.GetGameObject());
    }
}

TEST_F(AdManagerTest, AVideoArrivingDuringTheWaitIsShown) {
    AdManager& manager = MakeManager();
    manager.StartAd(AdType::Video, Recorder());
    StepFrames(4, Frame);
    // One second into the wait, well inside the 5 s. Two further frames let the preloader pick the
    // video up and the waiting request show it.
    service->SetReady("rewardedVideo", true);
    StepFrames(2, Frame);
    EXPECT_EQ(events, (std::vector<std::string>{"initialize", "initialized"}));
    EXPECT_TRUE(service->IsShowing());
}

TEST_F(AdManagerTest, ARequestWhileOneRunsIsDroppedWithoutACallback) {
    AdManager& manager = ManagerWithVideos();
    manager.StartAd(AdType::Video, Recorder());
    std::vector<std::string> second;
    auto other = std::make_shared<AdHandler>([&] { second.push_back("reward"); }, true);
    // Recorded as well, so second staying empty shows that the request was dropped before its
    // initialize callback, not just before its reward.
    other->OnInitializeCallback = [&] { second.push_back("initialize"); };
    manager.StartAd(AdType::VideoSkipable, other);
    service->Answer(ShowResult::Finished);
    // False means that no video was waiting for an answer: the dropped request was not queued
    // behind the first.
    EXPECT_FALSE(service->Answer(ShowResult::Finished)) << "one video shown";
    EXPECT_TRUE(second.empty());
}

TEST_F(AdManagerTest, AResultOutsideTheThreeIsAnArgumentRangeErrorNamingResult) {
    try {
        // AdFinished is static and takes the result directly, so no manager is needed. The cast
        // makes a value past the three named results.
        AdManager::AdFinished(static_cast<ShowResult>(3), AdType::Video, Recorder(), nullptr);
        FAIL() << "no error";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "result");
    }
    // The range check comes before the callbacks and the count: not even "any Video" is recorded.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Watched(), 0);
}

// A component receiver destroyed while its video plays hears nothing, and nothing breaks.
TEST_F(AdManagerTest, AReceiverComponentGoneBeforeTheAnswerIsSkipped) {
    // A scene component that takes results itself, so StartAd is given a plain pointer to an
    // object the scene can destroy. calls goes away with it, so the test relies on Answer not
    // reaching the freed component rather than on a number.
    struct Receiver : Engine::Behaviour, IAdResultHandler {
        void OnFail(AdType) override { ++calls; }
        void OnSkip(AdType) override { ++calls; }
        void OnComplete(AdType) override { ++calls; }
        int calls = 0;
    };
    AdManager& manager = ManagerWithVideos();
    auto* receiver = Engine::GameObject::Create("Button")->AddComponent<Receiver>();
    manager.StartAd(AdType::Video, receiver);
    Engine::Object::DestroyImmediate(receiver->GetGameObject());
    service->Answer(ShowResult::Finished);
    // The count does not depend on the receiver: the finished video is counted though nobody hears
    // of it.
    EXPECT_EQ(Watched(), 1);
}

TEST_F(AdManagerTest, TheOverlayFadesOnGameTime) {
    AdLoadingScreen& overlay = MakeOverlay();
    EXPECT_FALSE(overlay.GetGameObject()->ActiveSelf()) << "hidden at creation";
    // A known start for the sums: the fade takes 0.5 s of game time, so a frame of 0.25 s moves
    // alpha by 0.5.
    overlay.Group()->SetAlpha(0);
    overlay.FadeIn();
    StepFrames(1, Frame);
    EXPECT_FLOAT_EQ(overlay.Group()->Alpha(), 0.5f);
    StepFrames(1, Frame);
    EXPECT_FLOAT_EQ(overlay.Group()->Alpha(), 1);

    // At a time scale of 0 game time stands still, so three frames leave alpha at 1; a fade on
    // real time would have begun to drop.
    Engine::Time::SetTimeScale(0);
    overlay.FadeOut();
    StepFrames(3, Frame);
    EXPECT_FLOAT_EQ(overlay.Group()->Alpha(), 1) << "a frozen game holds the fade";
    Engine::Time::SetTimeScale(GameSpeed);
    // The same two frames as on the way in, and the end of the fade also switches the object off.
    StepFrames(2, Frame);
    EXPECT_FLOAT_EQ(overlay.Group()->Alpha(), 0);
    EXPECT_FALSE(overlay.GetGameObject()->ActiveSelf());
}

// Default looks the banner up when it calls it: none left is a warning, not a stale call.
TEST_F(AdManagerTest, TheDefaultFailCallbackAfterTheBannerIsGoneOnlyWarns) {
    NoInternetConnectionNotification& banner = MakeBanner();
    // Made and then destroyed rather than left out, as a pointer kept from its creation would
    // dangle here.
    Engine::Object::DestroyImmediate(banner.GetGameObject());
    AdHandler().OnFail(AdType::Video);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "no no-internet banner"));
}

} // namespace
