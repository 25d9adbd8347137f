/*
 * Builds a complete skin shop from a JSON scene description, so that shop tests can work on real
 * components without loading the game scene. SetUp activates a palette; a test then calls Build
 * once with its skin rows, which fills the catalogue, instantiates the layout and collects the
 * shop, the popup and the tiles. The helpers at the end read the state a test usually checks: the
 * wallet, the counter, the blocker and the popup.
 */
#pragma once
// A skin shop laid out as the game scene lays it out (four columns of 60-unit tiles 5 apart,
// a view two rows high, the detail popup and its blocker), with a diamond counter, a factory
// of plain diamonds and the input blocker, over skins made from records and a palette.
#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/User.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/DiamondCounter.h"
#include "screens/SkinScrollView.h"
#include "screens/SkinShop.h"
#include "screens/SkinShopPopup.h"
#include "screens/SkinFixture.h"
#include "screens/SkinViewer.h"
#include "screens/ui/Clickblocker.h"
#include "support/ConfigSheets.h"
#include "support/EngineFixture.h"

#include <memory>
#include <vector>

// The pointers are null and the tile list is empty until Build has run, so Blocked, PopupShown and
// the tiles may be used only after it.
class ShopTest : public SkinTest {
protected:
    using SkinShop = Kestro::Skyrondel::UI::Skins::SkinShop;
    using SkinShopPopup = Kestro::Skyrondel::UI::Skins::SkinShopPopup;
    using SkinViewer = Kestro::Skyrondel::UI::Skins::SkinViewer;
    using User = Kestro::Skyrondel::User;

    // The palette is needed before Build, as the objects made there may ask for the active
    // colours. It is white with a black second colour and seven further whites.
    void SetUp() override {
        SkinTest::SetUp();
        palette = std::make_shared<Kestro::Skyrondel::ColorGroup>(0, Engine::Color::White(), Engine::Color::Black(),
                                                                  std::vector<Engine::Color>(7, Engine::Color::White()));
        palette->BecomeActive();
    }

    // Makes the catalogue from the rows, then the shop with one tile per skin.
    void Build(std::vector<std::shared_ptr<Kestro::Skyrondel::Config::SkinDataTemplate>> rows) {
        // The sheet takes the rows over, so the names are collected from the sheet; the parameter
        // is empty after the move.
        TestSupport::SkinSheet sheet;
        sheet.ConfigItems = std::move(rows);
        for (const auto& row : sheet.ConfigItems) names.push_back(row->name);
        // Comes before the layout is instantiated, because the tiles are collected right after
        // that, without a frame in between, and by then the skins must exist.
        Kestro::Skyrondel::ModuleManagement::ConfigManager::ConvertSkins(sheet);
        auto description = Engine::Template::FromText(Layout(), "shop");
        root = Engine::Instantiate(*description);
        // Both singletons are set by instantiating the layout; asked for earlier, they would not
        // be the objects of this scene.
        shop = SkinShop::Instance();
        popup = SkinShopPopup::Instance();
        // Keeps the order of the shop's own list, so tiles[i] belongs to shop->Skins()[i]. The
        // list is not cleared first, so a second Build in the same test would append to it.
        for (const auto& tile : shop->Skins()) tiles.push_back(tile.Get());
        // One frame lets the new objects update once before a test measures or taps them.
        TestSupport::StepFrames(1);
    }

    // The sizes depend on each other: the view's width of 255 is four tiles of 60 and three gaps
    // of 5, its height of 130 is two rows of 60 + 5. Changing a tile or a gap means changing the
    // view too. The content hangs from the view's top edge and takes its height from the grid, so
    // further rows extend it downwards.
    static const char* Layout() {
        // A ref is a path of object names from Root, so renaming or moving an object means
        // changing each ref that leads to it or through it. The skin tile is named as a template
        // resource instead, since the shop makes one per skin. PopupBlocker and Blocker are two
        // different things: the first starts inactive and belongs to the popup, the second carries
        // the Clickblocker with a block time of 0.5. The raw string ends at the first closing
        // bracket followed by a quote, so the JSON must not contain that pair.
        return R"({"name": "Root", "rectTransform": {}, "components": [{"type": "Engine.Canvas"}], "children": [
          {"name": "Counter", "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -30], "sizeDelta": [200, 48]},
           "components": [{"type": "Engine.Text"}, {"type": "Kestro.Skyrondel.UI.Diamonds.DiamondCounter", "fields": {"template": "{0}"}}],
           "children": [{"name": "StarTracker", "rectTransform": {}}, {"name": "Center", "rectTransform": {}}]},
          {"name": "Diamonds", "rectTransform": {}, "components": [{"type": "Kestro.Skyrondel.UI.Diamonds.DiamondFactory"}]},
          {"name": "Shop", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [
            {"type": "Kestro.Skyrondel.UI.Skins.SkinShop", "fields": {"adButton": {"ref": "Root/Shop/AdButton"},
              "closeButton": {"ref": "Root/Shop/CloseButton"}, "skinContainer": {"ref": "Root/Shop/Scroll/Viewport/Content"},
              "skinTemplate": "Templates/SkinTile"}}], "children": [
            {"name": "Scroll", "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [255, 130]},
             "components": [{"type": "Engine.ScrollRect", "fields": {"content": {"ref": "Root/Shop/Scroll/Viewport/Content"},
               "viewport": {"ref": "Root/Shop/Scroll/Viewport"}}}], "children": [
              {"name": "Viewport", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Engine.Image"}, {"type": "Engine.RectMask2D"}, {"type": "Kestro.Skyrondel.UI.Skins.SkinScrollView"}],
               "children": [{"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Engine.GridLayoutGroup", "fields": {"cellSize": {"x": 60, "y": 60}, "spacing": {"x": 5, "y": 5},
                   "constraint": "FixedColumnCount", "constraintCount": 4}},
                   {"type": "Engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
                   {"type": "Kestro.Skyrondel.Utility.UI.LayoutUpdater"}]}]}]},
            {"name": "AdButton", "rectTransform": {"sizeDelta": [100, 40]}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
            {"name": "CloseButton", "rectTransform": {"sizeDelta": [40, 40]}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]},
          {"name": "PopupBlocker", "active": false, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "Engine.Image"}]},
          {"name": "Popup", "rectTransform": {"sizeDelta": [300, 320]}, "components": [{"type": "Engine.Image"},
            {"type": "Kestro.Skyrondel.UI.Skins.SkinShopPopup", "fields": {"clickBlock": {"ref": "Root/PopupBlocker"}}}], "children": [
            {"name": "Body", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "Kestro.Skyrondel.Utility.UI.LayoutUpdater"}], "children": [
              {"name": "Picture", "rectTransform": {"sizeDelta": [80, 80]}, "components": [{"type": "Engine.Image"}]},
              {"name": "Title", "rectTransform": {}, "components": [{"type": "Engine.Text"}]},
              {"name": "Condition", "rectTransform": {}, "components": [{"type": "Engine.Text"}]},
              {"name": "AbilityInfo", "rectTransform": {}, "components": [{"type": "Engine.Text"}]},
              {"name": "Buy", "rectTransform": {}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}],
               "children": [{"name": "Label", "rectTransform": {}, "components": [{"type": "Engine.Text"}]}]},
              {"name": "Video", "rectTransform": {}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
              {"name": "Close", "rectTransform": {}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]}]},
          {"name": "Blocker", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "Engine.Image"}, {"type": "Clickblocker", "fields": {"blockTime": 0.5}}]}]})";
    }

    // Asks for the current user at each call instead of keeping a reference, so it follows a
    // change of user.
    static User& Wallet() { return User::Current(); }
    static Kestro::Skyrondel::UI::Diamonds::DiamondCounter* Counter() {
        return Kestro::Skyrondel::UI::Diamonds::DiamondCounter::Instance();
    }
    // Looks at the image's enabled flag, because the blocker's object stays active while it lets
    // clicks through. PopupBlocker is not considered here.
    bool Blocked() const { return root->FindChild("Blocker")->GetComponent<Engine::Image>()->Enabled(); }
    bool PopupShown() const { return popup->GetGameObject()->ActiveSelf(); }

    // Held by the fixture, so the active palette lives as long as the test.
    std::shared_ptr<Kestro::Skyrondel::ColorGroup> palette;
    Engine::GameObject* root = nullptr;
    SkinShop* shop = nullptr;
    SkinShopPopup* popup = nullptr;
    std::vector<SkinViewer*> tiles;
};
