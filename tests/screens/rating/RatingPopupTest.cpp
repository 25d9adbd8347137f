/*
 * Plays a rating popup through its life on simulated time: five minutes pass on a named timer, a
 * win screen closes, the popup appears, and a star, Later or Never decides what follows. A test
 * builds the object tree with Make and then usually calls PlayFor and CloseWinScreen in that
 * order, because the win has to come after the time is up. Outcomes are read from the popup's
 * scale, the stars' colours, the recorded links and the preferences file. The last test checks the
 * link opener alone, without the fixture.
 */
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/timing/Timer.h"
#include "platform/DataDirectory.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "screens/WinScreen.h"
#include "screens/rating/RatingPopup.h"
#include "screens/rating/RatingStar.h"
#include "screens/rating/RatingToggled.h"
#include "screens/rating/StarRating.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::UI::Popups::WinScreen;
using Kestro::Skyrondel::UI::Rating::RatingPopup;
using Kestro::Skyrondel::UI::Rating::RatingStar;
using Kestro::Skyrondel::UI::Rating::RatingToggled;
using Kestro::Skyrondel::UI::Rating::StarRating;
using TestSupport::StepFrames;

// SupportPage reaches the popup through the settings file that the fixture writes. StorePage is
// not handed over anywhere here, so it has to equal the link the popup uses by itself.
constexpr const char* SupportPage = "https://support.example/skyrondel";
constexpr const char* StorePage = "market://details?id=com.kestro.skyrondel";

// The popup as the game scene lays it out: a star row of five and the two displays, in a
// data directory of its own, with the links it opens recorded instead of opened.
class RatingPopupTest : public ::testing::Test {
protected:
    // The data directory is set before the shared preferences are reset, so that they are opened
    // again in this test's own directory.
    RatingPopupTest() {
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        Platform::PlainPreferences::ResetShared();
        const auto file = directory.Path() / "settings-run.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when Load reads it on the next line.
        std::ofstream(file) << R"({"SupportUrl": ")" << SupportPage << "\"}";
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), file));
        // The opener answers with the value pageOpens has at the time of the call, so a test can
        // change it after construction. It captures this, so it must be removed before the
        // fixture's members go away.
        Platform::UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return pageOpens;
        });
    }
    // Runs while the members are still alive, so the opener is gone before the list it writes to.
    ~RatingPopupTest() override {
        Platform::UrlOpener::SetOpener(nullptr);
        Platform::PlainPreferences::ResetShared();
        Platform::Settings::ResetCurrent();
        Platform::DataDirectory::Reset();
    }

    // Can be called again within a test, but it overwrites the pointers to the previous tree, so
    // the caller destroys the old canvas first.
    RatingPopup& Make() {
        canvas = TestSupport::CanvasRoot("Popups");
        Engine::GameObject* root = TestSupport::UiObject(canvas, "RatingPopup", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // The root stays inactive until the stars, the row and both displays exist and are
        // assigned; it is switched on as the last step, when the components can find everything.
        root->SetActive(false);
        Engine::GameObject* panel = TestSupport::UiObject(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Engine::GameObject* row = TestSupport::UiObject(panel, "Stars", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        stars.clear();
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject* star = TestSupport::UiBox(row, "Star" + std::to_string(i + 1), {i * 40.0f, 0}, {32, 32});
            // A green of 0.25 is neither the 1 of a lit star nor the 0 of an unlit one, so a star
            // the row failed to paint shows up in Greens.
            star->AddComponent<Engine::Image>()->SetColor({1, 1, 0.25f, 1});
            stars.push_back(star->AddComponent<RatingStar>());
        }
        row->AddComponent<StarRating>();
        good = TestSupport::UiObject(panel, "Good", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        bad = TestSupport::UiObject(panel, "Bad", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* toggled = panel->AddComponent<RatingToggled>();
        toggled->goodDisplay = good;
        toggled->badDisplay = bad;
        popup = root->AddComponent<RatingPopup>();
        root->SetActive(true);
        return *popup;
    }

    // Game time on the prompt's timer, run fast so that minutes take a few frames.
    static void PlayFor(float seconds) {
        auto& timer = Kestro::Skyrondel::Utility::Timing::Timer::GetOrCreateTimer(RatingPopup::TimerName);
        timer.SetTimeScale(100);
        // A frame of 0.1 s at a hundredfold speed is 10 s on the timer, and the number of frames
        // is rounded up: 290 gives 29 frames and 290 s, 301 gives 31 frames and 310 s, safely past
        // the five minutes.
        StepFrames(static_cast<int>(std::ceil(seconds / 10)), 0.1f);
        timer.SetTimeScale(1);
    }
    // A closed win screen and the pop-in after it.
    void CloseWinScreen() {
        WinScreen::OnClose.Raise();
        StepFrames(12, 0.1f);
    }
    // The active flag alone is not enough: after an answer the popup is still active but shrunk to
    // scale 0.
    bool Shown() const {
        return popup->GetGameObject()->ActiveSelf() && popup->GetTransform().LocalScale().x > 0.99f;
    }
    // Counts stars from 1 to 5, as the player does, and calls the star's handler directly instead
    // of going through a click on the canvas.
    void Tap(int star) {
        Engine::UiEventData data;
        stars[star - 1]->OnPointerClick(data);
    }
    std::vector<float> Greens() const {
        std::vector<float> greens;
        for (RatingStar* star : stars) greens.push_back(star->GetComponent<Engine::Image>()->Color().g);
        return greens;
    }
    // Opens the file with an object of its own instead of the shared one, so it sees what has
    // reached the disk; without an entry the result is 0.
    std::int32_t StoredRated() const {
        return Platform::PlainPreferences(directory.Path() / Platform::PlainPreferences::FileName).GetInt("rated_game", 0);
    }

    // Declared first and therefore destroyed last, after everything that may refer to files in it.
    TestSupport::TemporaryDirectory directory;
    std::vector<std::string> opened;
    bool pageOpens = true;
    std::vector<RatingStar*> stars;
    Engine::GameObject* good = nullptr;
    Engine::GameObject* bad = nullptr;
    RatingPopup* popup = nullptr;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(RatingPopupTest, AppearsOnlyAtTheFirstWinScreenClosedAfterFiveMinutesOfGameTime) {
    Make();
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    // Together with the 1.2 s that CloseWinScreen steps, this stays below 300 s.
    PlayFor(290);
    CloseWinScreen();
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());

    Engine::Time::SetTimeScale(0); // paused game time does not count
    PlayFor(60);
    EXPECT_FALSE(popup->TimerExpired());
    Engine::Time::SetTimeScale(1);

    // 290 s and these 20 s pass the limit; had the paused 60 s counted, the timer would have
    // expired above.
    PlayFor(20);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf()); // waits for the next win
    CloseWinScreen();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Greens(), std::vector<float>(5, 1.0f)); // opens with five stars
    EXPECT_TRUE(good->ActiveSelf());
    EXPECT_FALSE(bad->ActiveSelf());
}

TEST_F(RatingPopupTest, TheChosenStarsPickTheDisplayAndThePageThatRatingOpens) {
    struct Case {
        std::optional<int> tapped;
        std::vector<float> greens;
        bool goodShown;
        const char* page;
    };
    // The border lies between three and four stars: up to three lead to the support page, four and
    // five to the store. Without a tap the five stars from opening count.
    const std::vector<Case> cases{
        {std::nullopt, {1, 1, 1, 1, 1}, true, StorePage},
        {1, {1, 0, 0, 0, 0}, false, SupportPage},
        {3, {1, 1, 1, 0, 0}, false, SupportPage},
        {4, {1, 1, 1, 1, 0}, true, StorePage},
        {5, {1, 1, 1, 1, 1}, true, StorePage},
    };
    for (const Case& c : cases) {
        // Removes the rated mark left by the case before, which would keep the popup from
        // appearing again.
        Platform::PlainPreferences::Shared().DeleteAll();
        opened.clear();
        Make();
        PlayFor(301);
        CloseWinScreen();
        if (c.tapped) Tap(*c.tapped);
        const std::string label = c.tapped ? std::to_string(*c.tapped) : "untouched";
        EXPECT_EQ(Greens(), c.greens) << label;
        EXPECT_EQ(good->ActiveSelf(), c.goodShown) << label;
        EXPECT_EQ(bad->ActiveSelf(), !c.goodShown) << label;
        popup->OpenRatingUrl();
        EXPECT_EQ(opened, std::vector<std::string>{c.page}) << label;
        EXPECT_EQ(StoredRated(), 1) << label;
        Engine::Object::DestroyImmediate(canvas);
    }
}

// A desktop often has no program for the store's link: that is no rating.
TEST_F(RatingPopupTest, OnlyAPageThatOpenedCountsAsRatedAndOneThatDidNotAsksAgainLater) {
    struct Case {
        int stars;
        bool opens;
    };
    for (const Case& c : {Case{5, true}, Case{5, false}, Case{2, true}, Case{2, false}}) {
        const std::string label = std::to_string(c.stars) + (c.opens ? " stars, opened" : " stars, not opened");
        Platform::PlainPreferences::Shared().DeleteAll();
        // Puts the emptied store on disk, where StoredRated looks. Otherwise the 1 written by the
        // first case could still be read in the second, which expects 0.
        Platform::PlainPreferences::Shared().Save();
        opened.clear();
        pageOpens = c.opens;
        TestSupport::LogCapture log;
        Make();
        PlayFor(301);
        CloseWinScreen();
        Tap(c.stars);
        popup->OpenRatingUrl();
        StepFrames(8, 0.1f);
        EXPECT_EQ(opened, std::vector<std::string>{c.stars == 5 ? StorePage : SupportPage}) << label;
        EXPECT_EQ(popup->GetTransform().LocalScale().x, 0.0f) << label;
        EXPECT_EQ(StoredRated(), c.opens ? 1 : 0) << label;
        EXPECT_EQ(log.Contains(Engine::ConsoleSeverity::Warning, "Rating page could not be opened"), !c.opens) << label;
        // A win right after the answer brings nothing back in either case; if the page did not
        // open, another five minutes have to pass first.
        CloseWinScreen();
        EXPECT_FALSE(Shown()) << label;
        PlayFor(301);
        CloseWinScreen();
        EXPECT_EQ(Shown(), !c.opens) << label;
        Engine::Object::DestroyImmediate(canvas);
    }
}

TEST_F(RatingPopupTest, StarValuesAreClampedToTheRow) {
    Make();
    popup->Show();
    StepFrames(1);
    auto* row = popup->GetComponentInChildren<StarRating>(true);
    ASSERT_EQ(row->Rating(), 5);
    // Both ends are tried: 0 becomes 1, so there is no rating without a star, and 9 becomes 5, the
    // length of the row.
    row->SetRating(0);
    EXPECT_EQ(row->Rating(), 1);
    row->SetRating(9);
    EXPECT_EQ(row->Rating(), 5);
}

TEST_F(RatingPopupTest, LaterWaitsAnotherFiveMinutes) {
    Make();
    PlayFor(301);
    CloseWinScreen();
    popup->Later();
    StepFrames(8, 0.1f);
    EXPECT_EQ(popup->GetTransform().LocalScale().x, 0.0f);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()); // shrunk, not hidden
    // Later leaves no mark, so the popup may come back once the timer has run again.
    EXPECT_EQ(StoredRated(), 0);
    CloseWinScreen();
    EXPECT_FALSE(Shown());
    PlayFor(301);
    CloseWinScreen();
    EXPECT_TRUE(Shown());
}

TEST_F(RatingPopupTest, NeverAsksAgainOnceDeclinedAlsoAfterARestart) {
    Make();
    PlayFor(301);
    CloseWinScreen();
    popup->Never();
    StepFrames(8, 0.1f);
    EXPECT_TRUE(opened.empty());
    // Never stores the same mark as an opened page, though no link was opened.
    EXPECT_EQ(StoredRated(), 1);

    Engine::Object::DestroyImmediate(canvas);
    Platform::PlainPreferences::ResetShared(); // a new start reads the stored value
    Make();
    PlayFor(301);
    CloseWinScreen();
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
}

TEST(UrlOpener, HandsOnlyHttpsAndStoreLinksOn) {
    for (const char* taken : {"https://support.example/help?x=1", "market://details?id=com.kestro.skyrondel"})
        EXPECT_TRUE(Platform::UrlOpener::IsOpenable(taken)) << taken;
    // Refused are an empty text, a scheme without a host, other schemes, and addresses with a
    // blank, a line break, a control character or a leading dash.
    for (const char* refused : {"", "https://", "http://support.example", "file:///etc/passwd", "javascript:alert(1)",
                                "https://support.example/a b", "https://x\n--help", "-https://x", "https://x\x7f"})
        EXPECT_FALSE(Platform::UrlOpener::IsOpenable(refused)) << refused;
    std::vector<std::string> opened;
    Platform::UrlOpener::SetOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Open returns a future, and get waits for its answer. The refused link yields false without
    // reaching the opener, which is why the list below holds a single entry.
    EXPECT_FALSE(Platform::UrlOpener::Open("file:///etc/passwd").get());
    EXPECT_TRUE(Platform::UrlOpener::Open("https://support.example").get());
    // The opener refers to the local list, so it has to be removed before the test returns.
    Platform::UrlOpener::SetOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://support.example"});
}

} // namespace
