// The win pile with its count, and the video offer that multiplies it.
#include "DiamondFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/ui/Button.h"
#include "framework/tasks/Task.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/notifications/NoInternetConnectionNotification.h"
#include "services/ads/AdManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace DiamondTesting;
using Kestro::Skyrondel::Ads::AdType;
using Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton;
using Kestro::Skyrondel::UI::Notifications::NoInternetConnectionNotification;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

// Builds a pile and its video offer by hand on top of the diamond fixture, so a test can call the
// offer's callbacks directly and step frames to watch copies land. The wallet's count changes at
// once, the pile's count changes as diamonds land, and the shown count catches up when the pile is
// poured, so the tests check the three separately.
class WinPileTest : public DiamondTest {
protected:
    void SetUp() override {
        DiamondTest::SetUp();
        MakeCounter();
        MakeFactory();
        // The pile is inactive while its label child and its component are added, so whatever runs
        // on activation finds both in place.
        Engine::GameObject* pile = Engine::GameObject::Create("Subtotal");
        pile->GetTransform().SetPosition({0, 1, 0});
        pile->SetActive(false);
        Engine::GameObject::Create("Count")->SetParent(pile, false);
        pile->GetChild(0)->AddComponent<Engine::Text>();
        subtotal = pile->AddComponent<DiamondSubtotal>();
        pile->SetActive(true);
        // The label and the Button are on the offer before DuplicateDiamondsButton is added,
        // because the offer writes its factor into that label.
        Engine::GameObject* offer = Engine::GameObject::Create("Duplicate");
        Engine::GameObject::Create("Label")->SetParent(offer, false);
        offer->GetChild(0)->AddComponent<Engine::Text>();
        offer->AddComponent<Engine::Button>();
        button = offer->AddComponent<DuplicateDiamondsButton>();
    }
    // A pile of `count` landed diamonds already in the wallet, which shows 7.
    void Pile(int count) {
        // Diamonds are added to whatever the pile already holds, while the two counts below are
        // set outright. After two calls with 2 the pile holds 4, but the wallet is 9.
        for (int i = 0; i < count; ++i) subtotal->Add(Make({-1, 2, 0}));
        User::Current().SetDiamondCount(7 + count);
        User::Current().SetShownCount(7);
    }
    std::string Shown() const { return subtotal->Label()->GetText(); }
    std::string Offer() const { return button->GetComponentInChildren<Engine::Text>(true)->GetText(); }
    int ActiveDiamondsUnderThePile() const {
        int active = 0;
        for (std::size_t i = 0; i < subtotal->GetTransform().ChildCount(); ++i) {
            Engine::GameObject* child = subtotal->GetTransform().GetChild(i)->GetGameObject();
            // The Count label is a child of the pile too, and the Diamond check keeps it out of
            // the sum. Each match adds 1 because the condition converts to an int.
            active += child->GetComponent<Diamond>() && child->ActiveSelf();
        }
        return active;
    }

    DiamondSubtotal* subtotal = nullptr;
    DuplicateDiamondsButton* button = nullptr;
};

// Four diamonds at the default factor of 3 make twelve, so eight are extra. The wallet goes from
// 11 to 19 at once, the pile climbs from 4 to 12 as copies land, and the pour then takes the shown
// count from 7 to 19.
TEST_F(WinPileTest, AWatchedVideoTriplesThePileAtOnceInTheWalletAndItsCountFollowsEveryLandingAndThePour) {
    Pile(4);
    EXPECT_EQ(Shown(), "4");
    // The mapping is a shared instance that may already hold a count, so the test compares against
    // the value before the video.
    const int bonus = Mapping::Instance()->BonusStarsCollected();
    TestSupport::LogCapture log;
    button->OnComplete(AdType::Video);
    EXPECT_EQ(User::Current().DiamondCount(), 7 + 4 + 8);
    EXPECT_EQ(Mapping::Instance()->BonusStarsCollected(), bonus + 8);
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) { return line.message == "8"; }))
        << "the extra diamonds, as a plain line";
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "the offer is gone for this win";
    EXPECT_TRUE(button->MovingDiamonds());
    EXPECT_EQ(ActiveDiamondsUnderThePile(), 8) << "the copies pop up together";
    EXPECT_EQ(subtotal->Count(), 4u) << "not in the pile until they land";

    // Holds each new value of the count, starting at 4. Sorted order at the end proves that the
    // count never fell while the copies were landing.
    std::vector<std::size_t> counts{subtotal->Count()};
    // The frame limit turns a move that never ends into a failed expectation below instead of a
    // hang.
    for (int frame = 0; frame < 60 && button->MovingDiamonds(); ++frame) {
        StepFrames(1);
        EXPECT_EQ(Shown(), std::to_string(subtotal->Count()));
        if (subtotal->Count() != counts.back()) counts.push_back(subtotal->Count());
    }
    EXPECT_FALSE(button->MovingDiamonds());
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 12u);

    auto pour = Kestro::Skyrondel::Utility::Tasks::Task::Start(DiamondSubtotal::MoveToTotal(subtotal));
    for (int frame = 0; frame < 80 && User::Current().ShownCount() < User::Current().DiamondCount(); ++frame) {
        StepFrames(1);
        EXPECT_EQ(Shown(), std::to_string(subtotal->Count()));
    }
    EXPECT_TRUE(pour->IsEnded());
    EXPECT_EQ(User::Current().ShownCount(), 19) << "all twelve poured into the counter";
}

TEST_F(WinPileTest, ThePourWaitsLessBeforeEachDiamondDownToATwentiethOfASecond) {
    // A power of two is exact in binary, so the summed frame times do not drift, and such a short
    // frame keeps the overshoot of each wait under a millisecond.
    const float delta = 1.0f / 1024;
    double between20 = 0;
    for (int k = 6; k <= 20; ++k) between20 += 1.0 / k;
    for (auto [count, seconds] : {std::pair{3, 0.6}, std::pair{25, 5 * 0.2 + between20 + 5 * 0.05}}) {
        SCOPED_TRACE(count);
        Pile(count);
        auto pour = Kestro::Skyrondel::Utility::Tasks::Task::Start(DiamondSubtotal::MoveToTotal(subtotal));
        int frames = 0;
        // 4000 frames are about 3.9 s, well past the longer case, so the limit only matters if the
        // task never ends.
        while (!pour->IsEnded() && frames < 4000) {
            StepFrames(1, delta);
            ++frames;
        }
        EXPECT_GE(frames * delta, seconds - 1e-3);
        // For 25 diamonds the allowance is 26/1024, about 0.025 s.
        EXPECT_LE(frames * delta, seconds + (count + 1) * delta) << "each wait ends within a frame";
        // The pile is already empty while the last diamonds are still flying. They have to land
        // before the next case sets the shown count back to 7.
        EXPECT_EQ(subtotal->Count(), 0u);
        StepFrames(20); // the last flights land
    }
}

// The extra is the pile times one less than the factor: 0 x 2 and 2 x 0 are both nothing. A factor
// of 0 would give a negative extra if it were not raised to 1.
TEST_F(WinPileTest, NothingToMultiplyPaysNothingAndHoldsNothing) {
    for (auto [pile, factor] : {std::pair{0, 3}, std::pair{2, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(std::to_string(pile) + " times " + std::to_string(factor));
        // A completed video can switch the offer off, so each case switches it on again.
        button->GetGameObject()->SetActive(true);
        Pile(pile);
        button->SetMultiplier(factor);
        // Both values are read after Pile, since the pile grows from case to case and holds 4 in
        // the last one.
        const int wallet = User::Current().DiamondCount();
        const std::size_t held = subtotal->Count();
        button->OnComplete(AdType::Video);
        EXPECT_FALSE(button->MovingDiamonds());
        EXPECT_EQ(User::Current().DiamondCount(), wallet) << "a factor below 1 counts as 1, so nothing is taken";
        EXPECT_EQ(subtotal->Count(), held);
    }
}

TEST_F(WinPileTest, AFailedVideoShowsTheBannerAndKeepsTheOfferASkippedOneChangesNothing) {
    auto* bannerObject = TestSupport::UiObject(TestSupport::CanvasRoot("Popups"), "Banner", {0, 1}, {0, 1}, {0, 0}, {300, 80});
    auto* banner = bannerObject->AddComponent<NoInternetConnectionNotification>();
    Pile(2);
    // The skip has to come before the failure, because once the banner is up it could no longer
    // show that a skip leaves it alone.
    button->OnSkip(AdType::Video);
    EXPECT_FALSE(banner->IsDisplayed());
    button->OnFail(AdType::Video);
    EXPECT_TRUE(banner->IsDisplayed());
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    EXPECT_EQ(User::Current().DiamondCount(), 9);
    EXPECT_EQ(subtotal->Count(), 2u);
}

TEST_F(WinPileTest, TheOfferShowsItsFactorWhenEnabledAndAsksForTheVideoOnlyWhileEnabled) {
    EXPECT_EQ(Offer(), "3x<sprite=0>");
    // The label is written when the offer is enabled, so a new factor stays unseen until the offer
    // is disabled and enabled again.
    button->SetMultiplier(5);
    EXPECT_EQ(Offer(), "3x<sprite=0>") << "until the next enable";
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_EQ(Offer(), "5x<sprite=0>");

    // The scripted service is ready and installed before the AdManager exists, so the manager
    // finds it when it starts loading.
    auto videos = std::make_shared<Platform::ScriptedRewardedVideoService>();
    videos->SetAllReady(true);
    Platform::IRewardedVideoService::Install(videos);
    Engine::GameObject::Create("Ads")->AddComponent<Kestro::Skyrondel::Managers::Ads::AdManager>();
    StepFrames(2); // the videos are loaded
    Pile(1);
    button->SetEnabled(false);
    Engine::UiEventData click;
    // The click goes straight to the handler, so it is the offer itself that has to ignore it
    // while disabled.
    button->OnPointerClick(click);
    EXPECT_TRUE(videos->shown.empty());
    button->SetEnabled(true);
    button->OnPointerClick(click);
    StepFrames(2);
    ASSERT_EQ(videos->shown.size(), 1u);
    videos->Answer(Platform::ShowResult::Finished);
    StepFrames(2);
    // One diamond at factor 5 gives four extra on top of the wallet's 8.
    EXPECT_EQ(User::Current().DiamondCount(), 8 + 4);
}

TEST_F(WinPileTest, TheOfferGoingWhileItsDiamondsFlyChangesNothingForThem) {
    Pile(2);
    button->OnComplete(AdType::Video);
    // No frame has run since the video, so all four copies are still in the air when the offer is
    // destroyed. They must not depend on it to land and bring the pile from 2 to 6.
    Engine::Object::DestroyImmediate(button->GetGameObject());
    StepFrames(40);
    EXPECT_EQ(subtotal->Count(), 6u);
}

} // namespace
