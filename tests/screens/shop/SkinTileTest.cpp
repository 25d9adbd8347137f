/*
 * Follows a skin tile from its looks to the popup a tap opens and on to payment and equipping. The
 * tests build a small catalogue, open the shop, tap a tile and read the popup's texts and buttons,
 * stepping frames because opening and payments take time. Skins, wallet and variables are shared
 * state, and changes made to them behind the tile's back are part of several tests. The last test
 * needs no open shop and checks the ability text against loaded translations.
 */
#include "screens/shop/ShopFixture.h"

#include "config/variables/ConfigVariableContainer.h"
#include "engine/ui/Text.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "modules/translation/TranslationEnvironment.h"
#include "screens/Skin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::Utility::UI::DialogResult;
using TestSupport::SkinRow;
using TestSupport::StepFrames;

// The three marks that together tell a tile's state. The defaulted comparison lets a test check
// them in one go, so a right colour with a wrong padlock still fails.
struct Looks {
    int colour;
    bool padlock, price;
    friend bool operator==(const Looks&, const Looks&) = default;
};

class SkinTileTest : public ShopTest {
protected:
    static Looks LooksOf(SkinViewer& tile) {
        return {tile.Colour()->ElementColorId(), tile.Lock->ActiveSelf(), tile.CostContainer->ActiveSelf()};
    }
    static std::string Shown(Engine::Text* text) { return text ? text->GetText() : "<none>"; }
    // Looks at the button object's own active flag; a hidden parent does not count.
    bool Visible(Engine::Button* button) const { return button && button->GetGameObject()->ActiveSelf(); }
    static std::string Description(const std::string& variable) {
        using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariableContainer;
        return ConfigVariableContainer::Instance().GetVariable(variable)->TranslatedDescription();
    }
    void Open() {
        shop->Show();
        // Ten frames are 0.625 s, enough for the shop to finish opening before a tile is tapped.
        StepFrames(10);
    }
    void Tap(int index) {
        tiles[static_cast<std::size_t>(index)]->OnPointerClick();
        StepFrames(10); // the popup is open
    }
};

TEST_F(SkinTileTest, TheBackgroundPadlockAndPriceTellTheSkinsStateApart) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 20, "owned"), SkinRow(2, 20, "offered"), SkinRow(3, 20, "locked", "levels_finished>=10"),
           SkinRow(4, 20, "earned", "levels_finished>=10")});
    Open();
    ConfigManager::GetSkin(1)->SetIsPurchased(true);
    ConfigManager::GetSkin(4)->SetIsPurchased(true); // bought, then its condition went away
    // The skins were changed directly through the catalogue, so the tiles are told to redraw
    // before their looks are read.
    for (SkinViewer* tile : tiles) tile->UpdateDisplay();
    // In tile order: colour 1 is the equipped skin, 5 one that is owned or can be bought, 6 a
    // locked one. The price shows until the skin is bought, the padlock while it is locked. The
    // last entry shows that a purchase outweighs an unmet condition.
    const Looks expected[] = {{1, false, false}, {5, false, false}, {5, false, true}, {6, true, true}, {5, false, false}};
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(LooksOf(*tiles[i]), expected[i]) << tiles[i]->GetSkin()->Name();
    EXPECT_EQ(Shown(tiles[2]->CostDisplay()), "20 <sprite=0>");
    EXPECT_EQ(tiles[1]->GetGameObject()->Name(), "owned");
}

// The shop is made in the frame the catalogue starts loading its pictures.
TEST_F(SkinTileTest, APreviewNotLoadedWhenTheTileWasMadeIsFilledWhenTheTileIsShown) {
    Build({SkinRow(0, 0, "classic")});
    const auto& skin = ConfigManager::GetSkin(0);
    ASSERT_NE(skin->Sprite().Asset(), nullptr) << "loaded by now";
    // The skin has its picture but the tile, made earlier, still has none. This must hold before
    // opening, or the check after it would prove nothing.
    EXPECT_EQ(tiles[0]->SkinPreview->Sprite().Get(), nullptr);
    Open();
    EXPECT_EQ(tiles[0]->SkinPreview->Sprite().Get(), skin->Sprite().Asset());
}

TEST_F(SkinTileTest, AnOwnedTileEquipsAtOnceAndUndoesThePreviousAbility) {
    // Read before Build, since skin 0 is the one worn and its ability sets this variable to 3.
    const int standard = Variables().StartNumber();
    Build({SkinRow(0, 0, "worn", "", "min_start_number=3"), SkinRow(1, 20, "owned")});
    Open();
    ASSERT_EQ(Variables().StartNumber(), 3);
    ConfigManager::GetSkin(1)->SetIsPurchased(true);
    // Tapping an owned skin equips it without a popup. Tapping the same tile again, now that it is
    // the active one, opens the popup instead.
    Tap(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(SkinViewer::Active(), tiles[1]);
    EXPECT_EQ(Variables().StartNumber(), standard) << "back to its default";
    // Skin 0 goes from the equipped colour 1 to 5 and shows no price, so it is still owned after
    // the change.
    EXPECT_EQ(LooksOf(*tiles[0]), (Looks{5, false, false}));
    Tap(1);
    EXPECT_TRUE(PopupShown()) << "the equipped one shows its ability";
}

TEST_F(SkinTileTest, ALockedTileShowsWhatItNeedsAndHowFarThePlayerIs) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 20, "far", "levels_finished>=10", "number_of_clones=1")});
    Open();
    // Set after the shop is open, so the 4/10 below shows that the popup reads the progress when
    // the tile is tapped.
    Variables().SetLevelsFinished(4);
    Tap(1);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Shown(popup->Condition()), Description("levels_finished") + " 4/10");
    EXPECT_EQ(Shown(popup->Title()), "locked");
    // Diamonds cannot meet a level condition, so neither buying nor watching a video for more is
    // offered.
    EXPECT_FALSE(Visible(popup->BuyButton()));
    EXPECT_FALSE(Visible(popup->AdButton()));
    EXPECT_EQ(popup->Picture()->Sprite().Get(), ConfigManager::GetSkin(1)->GiveUpSprite().Asset());
}

// The missing-diamonds view turns into the offer when a video pays enough, and nothing is
// paid before the player confirms.
TEST_F(SkinTileTest, AVideoThatPaysEnoughTurnsTheMissingViewIntoTheOffer) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 25, "dear")});
    Open();
    // 10 against a price of 25 leaves the player 15 short, which brings up the view with the video
    // button.
    Wallet().SetDiamondCount(10);
    Tap(1);
    EXPECT_TRUE(Visible(popup->AdButton()));
    EXPECT_FALSE(Visible(popup->BuyButton()));
    EXPECT_EQ(Shown(popup->Title()), "not_enough_stars");

    // The reward flies from the video button to the counter. No frame is stepped before the next
    // checks: the wallet is paid at once, 10 + 20 = 30, and the open popup has to react to that
    // change and not to the diamonds landing.
    shop->StartMoveDiamonds(&shop->adButton->GetTransform(), Counter()->Center(), 20, 1);
    EXPECT_TRUE(Visible(popup->BuyButton()));
    EXPECT_FALSE(Visible(popup->AdButton()));
    EXPECT_EQ(Shown(popup->Cost()), "25<sprite=0>");
    StepFrames(30);
    EXPECT_EQ(Wallet().DiamondCount(), 30);
    EXPECT_FALSE(ConfigManager::GetSkin(1)->IsPurchased());
    // The purchase starts only here, 30 - 25 = 5. The thirty frames cover the diamonds' flight and
    // the equipping after it.
    popup->Confirm();
    StepFrames(30);
    EXPECT_EQ(Wallet().DiamondCount(), 5);
    EXPECT_TRUE(ConfigManager::GetSkin(1)->IsEquipped());
}

TEST_F(SkinTileTest, ASaleIsPaidOnceAndInputWaitsUntilHalfASecondAfterTheEquip) {
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 7, "cheap")});
    Open();
    Wallet().SetDiamondCount(10);
    Kestro::Skyrondel::UI::Skins::Skin::SetSaleDiscount(50);
    tiles[1]->UpdateDisplay();
    // Half of 7 is 3.5, which becomes 4. Tile, popup and wallet must agree on it: 10 - 4 = 6
    // below.
    EXPECT_EQ(Shown(tiles[1]->CostDisplay()), "4 <sprite=0>");
    Tap(1);
    EXPECT_EQ(Shown(popup->Cost()), "4<sprite=0>");
    int equips = 0;
    // Counts equip events from here on, so the one made when the catalogue was built is left out.
    Kestro::Skyrondel::UI::Skins::Skin::OnActiveChanged.Add([&](const auto&) { ++equips; });

    popup->Confirm();
    StepFrames(1); // the purchase goes on: paid, blocked, diamonds on their way
    EXPECT_EQ(Wallet().DiamondCount(), 6);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(equips, 1) << "the wallet's change found it bought";
    StepFrames(4); // a diamond a frame, and a last wait
    EXPECT_EQ(equips, 1);
    StepFrames(1);
    EXPECT_EQ(equips, 2) << "equipped again after the payment";
    StepFrames(7); // 0.4375 s after the equip
    EXPECT_TRUE(Blocked());
    StepFrames(1);
    EXPECT_FALSE(Blocked());
    // A sale holds for one purchase. The discount returns to 0 and the tile shows 7 again without
    // the test asking it to redraw.
    EXPECT_EQ(Kestro::Skyrondel::UI::Skins::Skin::SaleDiscount(), 0);
    EXPECT_EQ(Shown(tiles[1]->CostDisplay()), "7 <sprite=0>") << "full prices again";
    EXPECT_EQ(equips, 2);
}

TEST_F(SkinTileTest, AFreeSkinGoesThroughTheOfferAndFliesNothing) {
    Variables().SetLevelsFinished(0); // not granted when the catalogue is made
    Build({SkinRow(0, 0, "worn"), SkinRow(1, 0, "later", "levels_finished>=1")});
    Open();
    Variables().SetLevelsFinished(1);
    Tap(1);
    // A free skin is still offered at 0 and needs a confirmation; it is not equipped on the tap.
    EXPECT_EQ(Shown(popup->Cost()), "0<sprite=0>");
    popup->Confirm();
    StepFrames(1);
    EXPECT_EQ(root->FindChild("Diamonds")->ChildCount(), 0u);
    EXPECT_TRUE(ConfigManager::GetSkin(1)->IsPurchased());
    // The popup has already been answered, so a second answer must not cancel a purchase that is
    // under way.
    popup->SubmitResult(DialogResult::No); // a late answer of the closed popup changes nothing
    StepFrames(20);
    EXPECT_TRUE(ConfigManager::GetSkin(1)->IsEquipped());
}

// Ability texts come from downloaded translations: one that does not fit its value is
// shown as it is instead of failing the popup.
TEST_F(SkinTileTest, AnAbilityIsItsVariablesTextWithTheValueAndAnUnfitTextShowsAsItIs) {
    TestSupport::TranslationEnvironment environment;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before LoadLanguageData reads it.
    std::ofstream(environment.StoredFile()) << R"({"content":{"en":{"min_start_number":"Start at {0}","number_of_clones":"Clones {"}}})";
    auto* module = Engine::GameObject::Create("MODULES")->AddComponent<Kestro::Modules::Translation::TranslationModule>();
    module->SetTranslationModule("KEY", "0.1.0", false, "en");
    module->LoadLanguageData();
    // AbilityText gets its texts through the shared manager, so the module must be set before the
    // checks below.
    Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager::Instance().SetModule(module);
    Build({SkinRow(0, 0, "worn", "", "min_start_number=3"), SkinRow(1, 20, "odd", "", "number_of_clones=1"), SkinRow(2, 20, "plain")});
    EXPECT_EQ(SkinShopPopup::AbilityText(*ConfigManager::GetSkin(0)), "Start at 3");
    // The lone brace is not a valid placeholder, so the value cannot be put in and the text comes
    // back unchanged. A skin without an ability gives an empty text.
    EXPECT_EQ(SkinShopPopup::AbilityText(*ConfigManager::GetSkin(1)), "Clones {");
    EXPECT_EQ(SkinShopPopup::AbilityText(*ConfigManager::GetSkin(2)), "");
}

} // namespace
