#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "screens/SkinFixture.h"
#include "screens/notifications/NoInternetConnectionNotification.h"
#include "screens/ui/Clickblocker.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::UI::Notifications::NoInternetConnectionNotification;
using TestSupport::StepFrames;

// 0.25 s of game time a frame: 1/16 s (the clocks take at most 0.1 s) at four times the speed.
constexpr float Frame = 0.0625f;
constexpr float GameSpeed = 4;

// The banner as the game scene lays it out: off the left edge of a canvas, an icon and a
// text inside, with the equipped skin of the catalogue.
class NoInternetBannerTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        Engine::Time::SetTimeScale(GameSpeed);
        canvas = TestSupport::CanvasRoot("Popups");
        Engine::GameObject* root = TestSupport::UiObject(canvas, "Banner", {0, 0.7f}, {0, 0.7f}, {0, 0}, {300, 90});
        root->GetRectTransform()->SetPivot({1, 0.5f});
        root->AddComponent<Engine::Image>();
        icon = TestSupport::UiBox(root, "Icon", {50, 45}, {64, 64})->AddComponent<Engine::Image>();
        TestSupport::UiBox(root, "Text", {180, 45}, {200, 80})->AddComponent<Engine::Text>();
        banner = root->AddComponent<NoInternetConnectionNotification>();
    }

    float X() const { return banner->GetGameObject()->GetRectTransform()->AnchoredPosition().x; }
    bool Shown() const { return banner->GetGameObject()->ActiveSelf(); }

    Engine::GameObject* canvas = nullptr;
    Engine::Image* icon = nullptr;
    NoInternetConnectionNotification* banner = nullptr;
};

TEST_F(NoInternetBannerTest, HidesOneFrameAfterItsFirstFrame) {
    EXPECT_EQ(NoInternetConnectionNotification::Instance(), banner);
    EXPECT_EQ(banner->Icon(), icon) << "the first image inside, not its own background";
    StepFrames(1, Frame);
    EXPECT_TRUE(Shown());
    StepFrames(1, Frame);
    EXPECT_FALSE(Shown());
}

// The slide-out starts in the first frame more than 3 s after Show (3.25 s); a second Show
// while it is up changes nothing.
TEST_F(NoInternetBannerTest, SlidesInByItsWidthAndOutOnlyAfterMoreThanThreeSeconds) {
    StepFrames(2, Frame);
    const float start = X();
    banner->Show();
    EXPECT_TRUE(banner->IsDisplayed());
    float shownFor = 0;
    for (; shownFor < 3; shownFor += 0.25f) {
        StepFrames(1, Frame);
        if (shownFor == 1) banner->Show();
    }
    EXPECT_NEAR(X() - start, 300, 0.5f) << "in, by its own width";
    EXPECT_TRUE(banner->IsDisplayed());
    StepFrames(1, Frame); // 3.25 s: the slide-out's first step, nothing moved yet
    EXPECT_FLOAT_EQ(X() - start, 300) << "a slide-out started at 3.0 s would have moved";
    StepFrames(1, Frame);
    EXPECT_NE(X() - start, 300) << "sliding out";
    EXPECT_TRUE(banner->IsDisplayed());
    ASSERT_TRUE(TestSupport::StepUntil([&] { return !banner->IsDisplayed(); }, Frame));
    EXPECT_FALSE(banner->IsDisplayed());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(X(), start) << "back where it was made";
}

TEST_F(NoInternetBannerTest, ShowsTheEquippedSkinsGiveUpIcon) {
    auto classic = Make(0, 0, "classic");
    auto ember = Make(1, 0, "ember");
    ASSERT_TRUE(TestSupport::StepUntil([&] { return ember->GiveUpSprite().Asset() && classic->GiveUpSprite().Asset(); }));
    ember->EquipSkin();
    banner->Show();
    EXPECT_EQ(icon->Sprite().Get(), ember->GiveUpSprite().Asset());
}

TEST_F(NoInternetBannerTest, ATapOnlyBlocksClicksForAMoment) {
    auto* blockerObject = TestSupport::UiObject(canvas, "Blocker", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* blockerImage = blockerObject->AddComponent<Engine::Image>();
    blockerObject->AddComponent<Clickblocker>();
    StepFrames(2, Frame);
    banner->Show();
    Engine::UiEventData tap;
    banner->OnPointerClick(tap);
    EXPECT_TRUE(blockerImage->Enabled());
    EXPECT_TRUE(banner->IsDisplayed());
    StepFrames(4, Frame);
    EXPECT_FALSE(blockerImage->Enabled());
    EXPECT_TRUE(banner->IsDisplayed());
}

} // namespace
