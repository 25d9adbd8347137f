// The skin shop, its popup and banners as the game scene wires them, over the built-in skins.
#include "gameplay/GameFlowFixture.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/User.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "platform/attribution/IAttributionService.h"
#include "screens/CurrentSkinDisplay.h"
#include "screens/MainMenuButtonContainer.h"
#include "screens/Skin.h"
#include "screens/SkinFixture.h"
#include "screens/SkinScrollView.h"
#include "screens/SkinShop.h"
#include "screens/SkinShopPopup.h"
#include "screens/SkinViewer.h"
#include "screens/WinSequence.h"
#include "screens/notifications/SkinBuyNotification.h"
#include "screens/notifications/SkinUnlockNotification.h"
#include "screens/ui/SkinShopButton.h"
#include "services/attribution/AttributionHandler.h"
#include "services/attribution/AttributionUniqueEvents.h"
#include "services/attribution/FakeAttributionService.h"
#include "support/ConfigSheets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::User;
using Kestro::Skyrondel::UI::Notifications::SkinBuyNotification;
using Kestro::Skyrondel::UI::Notifications::SkinUnlockNotification;
using Kestro::Skyrondel::UI::Skins::Skin;
using Kestro::Skyrondel::UI::Skins::SkinShop;
using Kestro::Skyrondel::UI::Skins::SkinShopPopup;
using Kestro::Skyrondel::UI::Skins::SkinViewer;
using Kestro::Skyrondel::Utility::UI::DialogResult;
using ConfigMapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using TestSupport::StepFrames;

// Loads the real game scene over the built-in configuration, so these tests fail when the scene's
// wiring or the skin data changes, even if the shop's code does not.
class ShopSceneTest : public GameSceneFlowTest {
protected:
    void SetUp() override {
        // Starts from GameFlowTest's set-up and loads the scene itself further down, once the
        // skins, the videos and the attribution service are in place.
        GameFlowTest::SetUp();
        namespace Helpers = Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers;
        // Each variable starts with its standard value from the configuration. They have to exist
        // before MapTo below fills the mapping from them.
        for (const auto& row : nlohmann::json::parse(*Engine::Resources::Load("Configs/Variables")))
            Helpers::ConfigVariable::Create(row["name"].get<std::string>(), "", row["standard"].get<std::string>());
        const Helpers::ConfigMapper::MapTarget targets[] = {Engine::Box::FromShared(ConfigMapping::Instance())};
        Helpers::ConfigMapper::MapTo(targets);
        TestSupport::SkinSheet sheet;
        for (const auto& row : nlohmann::json::parse(*Engine::Resources::Load("Configs/Skins"))) {
            sheet.ConfigItems.push_back(TestSupport::SkinRow(row["id"], row["cost"], row["name"], row["condition"], row["ability"]));
            // Remembered for TearDown, which has to name the skins whose placeholders it drops.
            names.push_back(row["name"]);
        }
        Kestro::Skyrondel::ModuleManagement::ConfigManager::ConvertSkins(sheet);
        StepFrames(1); // the skins' pictures are loaded, as after the loading scene
        // The scripted service plays nothing: a video stays open until the test calls Answer with
        // the result it wants.
        videos = std::make_shared<Platform::ScriptedRewardedVideoService>();
        videos->SetAllReady(true);
        Platform::IRewardedVideoService::Install(videos);
        Platform::IAttributionService::Install(std::make_shared<FakeAttributionService>());
        LoadGameScene({Level(1, 0, 100)});
        // Added by hand after the scene has loaded, so that it lives in the same scene as the
        // banners.
        Engine::GameObject::Create("Attribution")->AddComponent<AttributionHandler>();
        StepFrames(40);
        // The singletons belong to the loaded scene, so they are fetched after it has had its
        // first frames.
        shop = SkinShop::Instance();
        popup = SkinShopPopup::Instance();
    }
    // The placeholders go first, while the scene flow is still set up, and the base class clears
    // away the rest.
    void TearDown() override {
        SkinTesting::ForgetPlaceholders(names);
        GameSceneFlowTest::TearDown();
    }
    static Engine::GameObject* At(const char* path) { return Engine::GameObject::Find(path); }

    std::vector<std::string> names;
    std::shared_ptr<Platform::ScriptedRewardedVideoService> videos;
    SkinShop* shop = nullptr;
    SkinShopPopup* popup = nullptr;
};

TEST_F(ShopSceneTest, TheSceneLaysTheShopOutAndBindsItsButtons) {
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(popup, nullptr);
    // At four columns, nine skins fill two rows and put one tile in a third, one row more than the
    // view shows.
    ASSERT_EQ(shop->Skins().size(), 9u) << "three rows";
    shop->Show();
    StepFrames(40);
    auto* grid = shop->skinContainer->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
    EXPECT_EQ(grid->constraintCount, 4);
    // The scroll view works with a fixed row height, so it has to match the scene's grid: tile
    // plus gap. If the two drift apart, scrolling to a tile stops at the wrong place.
    EXPECT_FLOAT_EQ(grid->cellSize.y + grid->spacing.y, Kestro::Skyrondel::UI::Skins::SkinScrollView::RowHeight);
    EXPECT_FLOAT_EQ(shop->ScrollView()->Viewport()->GetRect().height, 2 * Kestro::Skyrondel::UI::Skins::SkinScrollView::RowHeight)
        << "a view two rows high";

    // The 3-diamond skin's offer: Buy says Yes, the close No.
    User::Current().SetDiamondCount(5);
    SkinViewer* cheap = shop->Skins()[6].Get();
    ASSERT_EQ(cheap->GetSkin()->Cost(), 3);
    // Each tap and each answer is followed by a run of frames, because the popup and the shop's
    // close button change over time and not within the call.
    cheap->OnPointerClick();
    StepFrames(40);
    EXPECT_FALSE(shop->closeButton->GetGameObject()->ActiveSelf()) << "the shop stays while the popup is up";
    ASSERT_TRUE(popup->CloseButton()->Press());
    EXPECT_EQ(popup->Result(), DialogResult::No);
    StepFrames(40);
    EXPECT_TRUE(shop->closeButton->GetGameObject()->ActiveSelf());
    cheap->OnPointerClick();
    StepFrames(40);
    ASSERT_TRUE(popup->BuyButton()->Press());
    EXPECT_EQ(popup->Result(), DialogResult::Yes);
    StepFrames(60);
    // Of the 5 diamonds 3 are spent. Refusing the first offer cost nothing, or fewer than 2 would
    // be left.
    EXPECT_EQ(User::Current().DiamondCount(), 2);
    EXPECT_EQ(Skin::Active(), cheap->GetSkin());

    // The missing view's video button plays the shop's video.
    SkinViewer* dear = shop->Skins()[7].Get();
    ConfigMapping::Instance()->SetLevelsFinished(2);
    dear->OnPointerClick();
    StepFrames(40);
    ASSERT_TRUE(popup->AdButton()->Press());
    videos->Answer(Platform::ShowResult::Finished);
    // The 2 diamonds left from the purchase and a reward of 20 make 22. No frame has been stepped
    // since the answer, so the count cannot depend on the animation.
    EXPECT_EQ(User::Current().DiamondCount(), 22) << "the reward is paid before its diamonds fly";
    StepFrames(2);
    EXPECT_TRUE(popup->BuyButton()->GetGameObject()->ActiveSelf()) << "enough now for the offer";
}

TEST_F(ShopSceneTest, TheMenuRowsShopButtonShowsTheEquippedBallBeforeTheHiddenLastButton) {
    Engine::GameObject* row = At("HudCanvas/MainMenuButtonContainer");
    ASSERT_NE(row, nullptr);
    // The hidden button counts as a child as well: in a row of n children it has index n - 1, and
    // the shop's button n - 2.
    const std::size_t last = row->ChildCount() - 1;
    Engine::GameObject* button = row->GetChild(last - 1);
    ASSERT_NE(button->GetComponent<Kestro::Skyrondel::UI::SkinShopButton>(), nullptr);
    auto* display = button->GetComponentInChildren<Kestro::Skyrondel::UI::Skins::CurrentSkinDisplay>();
    ASSERT_NE(display, nullptr);
    // Compares the sprite objects themselves, so a different picture that merely looks alike would
    // not pass.
    EXPECT_EQ(display->Picture()->Sprite().Get(), Skin::Active()->Sprite().Asset());

    // Opened there, the shop scrolls to the equipped tile.
    Engine::UiEventData click;
    button->GetComponent<Kestro::Skyrondel::UI::SkinShopButton>()->OnPointerClick(click);
    EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
    StepFrames(40);
    // The equipped skin's tile is in the first row, so scrolling to it leaves the content at its
    // top position, offset 0.
    EXPECT_FLOAT_EQ(shop->ScrollView()->Content()->LocalPosition().y, 0) << "the classic ball's row";
    shop->Close();
    StepFrames(40);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
}

// The purchase banner is made before the unlock banner, so at a win's check the unlock
// banner comes second and sees the purchase banner's decision: with news of both, only the
// purchase banner shows, and the unlocks are counted and reported all the same.
TEST_F(ShopSceneTest, AtAWinsCheckThePurchaseBannerDecidesFirst) {
    auto* buy = SkinBuyNotification::Instance();
    auto* unlock = SkinUnlockNotification::Instance();
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(unlock, nullptr);
    // The starting count, which the check below has to raise by exactly the two new unlocks, from
    // 2 to 4.
    EXPECT_EQ(ConfigMapping::Instance()->SkinsUnlocked(), 2);

    // Both pieces of news are set up before the single check, so that the two banners compete for
    // the same win.
    ConfigMapping::Instance()->SetLevelsFinished(3); // berry and mint
    User::Current().SetDiamondCount(5);              // sun
    Kestro::Skyrondel::WinSequence::CheckForNewNotifications();
    // Ends the test if it fails, since the next line needs a displayed skin to read the name from.
    ASSERT_TRUE(buy->WillDisplayNotification());
    EXPECT_EQ(buy->DisplayedSkin()->GetSkin()->Name(), "sun");
    EXPECT_TRUE(buy->IsDisplayed()) << "sliding in";
    EXPECT_FALSE(unlock->WillDisplayNotification());
    // The unlock banner stays away, yet its count has moved on, so the same two skins are not news
    // again at the next win.
    EXPECT_EQ(ConfigMapping::Instance()->SkinsUnlocked(), 4);
    using Kestro::Skyrondel::Serialization::AttributionUniqueEvents;
    EXPECT_TRUE(AttributionUniqueEvents::Contains("LevelAchieved14"));
    EXPECT_TRUE(AttributionUniqueEvents::Contains("LevelAchieved18"));
}

} // namespace
