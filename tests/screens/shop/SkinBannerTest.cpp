/*
 * Makes the purchase and unlock banners from inline templates under the shop fixture's root and
 * calls their checks by hand. A test first builds the catalogue, then creates the banners, changes
 * the wallet or the finished-level count, and runs CheckRoutine to see whether a banner has news
 * and which tile it names. The two banners share the wallet, the variables and the result of the
 * purchase check, so where both are used the purchase check runs first. The last test follows one
 * unlock through show, animation, tap and closing.
 */
#include "screens/shop/ShopFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/RectTransform.h"
#include "screens/WinScreen.h"
#include "screens/notifications/SkinBuyNotification.h"
#include "screens/notifications/SkinUnlockNotification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::UI::Notifications::SkinBuyNotification;
using Kestro::Skyrondel::UI::Notifications::SkinUnlockNotification;
using Kestro::Skyrondel::Utility::UI::WindowState;
using TestSupport::SkinRow;
using TestSupport::StepFrames;

class SkinBannerTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Build runs after this, so a skin that needs finished levels starts locked, and raising
        // the count later in the test is what unlocks it.
        Variables().SetLevelsFinished(0);
    }
    SkinBuyNotification* MakeBuyBanner() {
        auto description = Engine::Template::FromText(R"({"name": "Buy", "rectTransform": {"sizeDelta": [360, 110]},
            "components": [{"type": "Engine.Image"}, {"type": "Kestro.Skyrondel.UI.Notifications.SkinBuyNotification"}]})", "buy");
        return Engine::Instantiate(*description, &root->GetTransform())->GetComponent<SkinBuyNotification>();
    }
    SkinUnlockNotification* MakeUnlockBanner() {
        // The refs are paths from the template's root, so the names Unlock, Chains and Padlock
        // have to match the objects below or lockBody and chains stay unresolved. The padlock
        // starts Static at 5, 5, which lets a test see the banner move it and release it.
        auto description = Engine::Template::FromText(R"({"name": "Unlock", "rectTransform": {"sizeDelta": [360, 110]},
            "components": [{"type": "Engine.Image"}, {"type": "Kestro.Skyrondel.UI.Notifications.SkinUnlockNotification",
              "fields": {"lockBody": {"ref": "Unlock/Padlock"}, "chains": {"ref": "Unlock/Chains"}}}], "children": [
            {"name": "Chains", "rectTransform": {"sizeDelta": [80, 80]}, "components": [{"type": "Engine.Image"}]},
            {"name": "Padlock", "rectTransform": {"anchoredPosition": [5, 5], "sizeDelta": [40, 40]}, "components": [
              {"type": "Engine.Image"}, {"type": "Engine.Rigidbody2D", "fields": {"bodyType": "Static", "mass": 5}}]}]})",
                                                       "unlock");
        return Engine::Instantiate(*description, &root->GetTransform())->GetComponent<SkinUnlockNotification>();
    }
    Kestro::Skyrondel::UI::Popups::WinScreen* MakeWinScreen() {
        auto* object = Engine::GameObject::Create("Win", Engine::GameObject::TransformKind::Rect);
        object->SetParent(root, false);
        return object->AddComponent<Kestro::Skyrondel::UI::Popups::WinScreen>();
    }
    // A check after the wallet stood at previous at the check before.
    static SkinViewer* Named(SkinBuyNotification& banner, int previous, int now) {
        Wallet().SetDiamondCount(previous);
        // Stands for the earlier check: the search runs while the wallet still holds previous, so
        // the CheckRoutine below measures the gain from there.
        banner.FindPurchasableSkin();
        Wallet().SetDiamondCount(now);
        banner.CheckRoutine();
        // A banner with nothing to tell yields null, so the case table can write "no banner" as
        // nullptr next to real tiles.
        return banner.WillDisplayNotification() ? banner.DisplayedSkin() : nullptr;
    }
};

TEST_F(SkinBannerTest, ThePurchaseBannerNamesTheDearestSkinTheGainReached) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 40, "forty"), SkinRow(2, 60, "sixty"), SkinRow(3, 50, "shut", "levels_finished>=9")});
    const struct {
        int previous, now;
        // From 30 to 70 both forty and sixty come into reach and the dearer wins. From 40 to 60
        // the upper end itself counts. A fall from 70 to 50 names nothing, nor does 0 to 20, which
        // reaches no price.
        SkinViewer* named;
    } cases[] = {{30, 70, tiles[2]}, {40, 60, tiles[2]}, {70, 50, nullptr}, {0, 20, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " to " + std::to_string(c.now));
        // A new banner for each case, because a banner remembers the tile it named last and would
        // not name tiles[2] twice.
        EXPECT_EQ(Named(*MakeBuyBanner(), c.previous, c.now), c.named);
    }
    SkinBuyNotification& banner = *MakeBuyBanner();
    EXPECT_EQ(Named(banner, 40, 60), tiles[2]);
    // The wallet still stands at 60, so this check has no new gain to report.
    banner.CheckRoutine();
    EXPECT_FALSE(banner.WillDisplayNotification()) << "the tile named last is not named again";
    // With sixty bought, the range 40 to 60 holds only forty and the locked fifty. Naming tiles[1]
    // therefore also shows that a skin with an unmet condition is passed over, though it is
    // dearer.
    ConfigManager::GetSkin(2)->SetIsPurchased(true);
    EXPECT_EQ(Named(*MakeBuyBanner(), 40, 60), tiles[1]) << "a price on the lower end counts";
}

TEST_F(SkinBannerTest, TwoUnlocksInOneWinAreCountedAndOneBannerNamesTheCheaper) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 90, "dear", "levels_finished>=3"), SkinRow(2, 10, "cheap", "levels_finished>=3"),
           SkinRow(3, 20, "open"), SkinRow(4, 30, "free")});
    SkinBuyNotification& buy = *MakeBuyBanner();
    SkinUnlockNotification& unlock = *MakeUnlockBanner();
    // The unlocked count and the list of locked skins are read after one frame. Worn, open and
    // free have no condition, which gives 3; dear and cheap wait in the list, ordered by price and
    // not by id, so tiles[2] at 10 comes before tiles[1] at 90.
    StepFrames(1);
    EXPECT_EQ(Variables().SkinsUnlocked(), 3);
    ASSERT_EQ(unlock.LockedSkins().size(), 2u);
    EXPECT_EQ(unlock.LockedSkins()[0].Get(), tiles[2]) << "cheapest first";

    Variables().SetLevelsFinished(3);
    // The purchase check has to find nothing here; with purchase news the unlock banner would stay
    // silent, as the next test shows.
    buy.CheckRoutine();
    unlock.CheckRoutine();
    EXPECT_FALSE(buy.WillDisplayNotification());
    EXPECT_TRUE(unlock.WillDisplayNotification());
    EXPECT_EQ(unlock.UnlockedSkin(), tiles[2]);
    // Both unlocks count, 3 + 2 = 5, though the banner names just the one at 10. The list is
    // emptied in the same check, so dear gets no banner of its own later.
    EXPECT_EQ(Variables().SkinsUnlocked(), 5);
    EXPECT_TRUE(unlock.LockedSkins().empty());
    unlock.CheckRoutine();
    EXPECT_FALSE(unlock.WillDisplayNotification()) << "an unlock is told once";
}

// The purchase banner checks first and sees no unlock news from the win before, so it shows;
// the unlock counted in the same win is not told.
TEST_F(SkinBannerTest, WithPurchaseNewsInTheSameWinOnlyThePurchaseBannerShows) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 90, "dear", "levels_finished>=3"), SkinRow(2, 20, "open")});
    SkinBuyNotification& buy = *MakeBuyBanner();
    SkinUnlockNotification& unlock = *MakeUnlockBanner();
    StepFrames(1);
    Variables().SetLevelsFinished(3);
    // 25 reaches open at 20 but not dear at 90, so the purchase news and the unlock concern
    // different tiles and cannot be mistaken for each other.
    Wallet().SetDiamondCount(25);
    buy.CheckRoutine();
    unlock.CheckRoutine();
    EXPECT_TRUE(buy.WillDisplayNotification());
    EXPECT_EQ(buy.DisplayedSkin(), tiles[2]);
    EXPECT_FALSE(unlock.WillDisplayNotification());
    // Worn and open make 2, and dear is the third. A silent unlock banner still keeps the count
    // right.
    EXPECT_EQ(Variables().SkinsUnlocked(), 3) << "counted all the same";
}

TEST_F(SkinBannerTest, TheUnlockBannerDropsItsPadlockFadesItsChainsAndTakesTapsOnlyWhileTheWinIsOpen) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 90, "dear", "levels_finished>=3")});
    auto* win = MakeWinScreen();
    SkinUnlockNotification& unlock = *MakeUnlockBanner();
    StepFrames(2);
    Variables().SetLevelsFinished(3);
    unlock.CheckRoutine();
    unlock.TryShowSkin();
    Engine::Rigidbody2D* padlock = unlock.lockBody.Get();
    EXPECT_EQ(padlock->BodyType(), Engine::RigidbodyType2D::Static);
    // The template put the padlock at 5, 5, so this position comes from the show itself. It stays
    // Static for now, or it would fall while the banner slides in.
    EXPECT_EQ(padlock->GetTransform().LocalPosition(), (Engine::Vector3{0, -15, 0}));
    EXPECT_FLOAT_EQ(unlock.chains->Color().a, 1);
    unlock.TryShowSkin(); // a second show while in view changes nothing
    StepFrames(10); // the slide-in is over
    EXPECT_EQ(padlock->BodyType(), Engine::RigidbodyType2D::Dynamic);
    // Mass times velocity gives the push back whatever the mass is: with a mass of 5, a push of 10
    // is a speed of about 2 upwards. The sideways part may have either sign, so only its size is
    // bounded.
    const Engine::Vector2 push = padlock->Velocity() * padlock->Mass();
    EXPECT_NEAR(push.y, 10, 1.0f) << "a push up";
    EXPECT_LE(std::abs(push.x), 10.0f);
    // 27 frames after the show, about 1.7 s, the chains must have faded out completely.
    StepFrames(17);
    EXPECT_FLOAT_EQ(unlock.chains->Color().a, 0);

    // The state is set directly, without playing the win screen's own animation. The same tap is
    // then sent in Opening and in Open, so the state alone decides whether the shop appears.
    win->SetState(WindowState::Opening);
    Engine::UiEventData tap;
    unlock.OnPointerClick(tap);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf()) << "no tap while the win screen opens";
    win->SetState(WindowState::Open);
    unlock.OnPointerClick(tap);
    EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
    // The popup comes after the shop has opened, so the tap's full effect is visible only some
    // frames later.
    StepFrames(10);
    EXPECT_TRUE(PopupShown()) << "opened at the unlocked skin, as a tap on its tile";
    EXPECT_EQ(popup->Tile(), tiles[1]);
    win->SetState(WindowState::Closing);
    StepFrames(12);
    EXPECT_FALSE(unlock.IsDisplayed()) << "gone with the win screen";
}

} // namespace
