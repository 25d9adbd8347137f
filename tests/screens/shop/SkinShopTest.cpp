/*
 * Checks how the shop splits payments into flying diamonds, where its scroll view comes to rest,
 * and how both behave in a running shop. The first two tests call pure functions with tables of
 * numbers. The fixture then builds nine skins, and its tests step frames to follow the opening
 * slide and a payment. A payment changes the real diamond count at once and the shown count as
 * diamonds set off, so the two have to be checked separately.
 */
#include "screens/shop/ShopFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/tasks/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::SkinRow;
using TestSupport::StepFrames;

TEST(SkinShopPayment, LargeAmountsFlyAsFewerDiamondsOfTheSameTotal) {
    using Shop = Kestro::Skyrondel::UI::Skins::SkinShop;
    // A payment is a number of diamonds and the worth of one, and their product is the amount: 40
    // flies as 10 worth 4, 150 as 15 worth 10. Amounts up to 23 in the table keep one diamond per
    // unit. 997 is prime and has no smaller even split, so a single diamond carries it all.
    const struct {
        int count;
        Shop::Payment flown;
    } cases[] = {{0, {0, 1}}, {20, {20, 1}}, {21, {21, 1}}, {23, {23, 1}}, {40, {10, 4}}, {100, {25, 4}}, {150, {15, 10}}, {997, {1, 997}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Shop::Group(c.count, 1), c.flown);
        // The sign goes into the worth: 40 with -1 gives diamonds worth -4. For a count of 0 the
        // worth is 1 or -1, so the comparison holds there too.
        EXPECT_EQ(Shop::Group(c.count, -1).worth, -c.flown.worth) << "a purchase keeps its sign";
    }
}

TEST(SkinShopScroll, TheSlideEndsAtTheTilesRowAsFarAsTheContentAllows) {
    using View = Kestro::Skyrondel::UI::Skins::SkinScrollView;
    // Four tiles make a row and a row is 65 high: tile 3 is in row 0, tile 4 in row 1 at 65, tile
    // 9 in row 2 at 130. Tile 27 would be at 390 but stops at 600 - 300 = 300. Content shorter
    // than the view gives the negative difference, 200 - 300 = -100.
    const struct {
        float content, view;
        int tile;
        float end;
    } cases[] = {{600, 300, 0, 0}, {600, 300, 3, 0}, {600, 300, 4, 65}, {600, 300, 9, 130}, {600, 300, 27, 300}, {200, 300, 0, -100}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(View::EndY(c.tile, c.content, c.view), c.end) << c.tile << " in " << c.content;
}

class SkinShopTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        std::vector<std::shared_ptr<Kestro::Skyrondel::Config::SkinDataTemplate>> rows;
        // Nine tiles fill two rows of four and start a third, enough to make the content taller
        // than the view. Skin 0 is free and the others cost ten times their id.
        for (int id = 0; id < 9; ++id) rows.push_back(SkinRow(id, id == 0 ? 0 : 10 * id, "skin" + std::to_string(id)));
        Build(rows);
    }
    Engine::RectTransform* Content() const { return shop->ScrollView()->Content(); }
    std::size_t Flying() const { return root->FindChild("Diamonds")->ChildCount(); }
};

TEST_F(SkinShopTest, OpeningLaysTheGridOutOnceAndSlidesUpFromAViewBelow) {
    ASSERT_EQ(tiles.size(), 9u);
    // The equipped skin sets where the slide goes. Tile 8 is in the last row, so its target lies
    // beyond the end of the content and the limit is tested.
    const auto& last = Kestro::Skyrondel::ModuleManagement::ConfigManager::GetSkin(8);
    last->SetIsPurchased(true);
    last->EquipSkin();
    ASSERT_EQ(SkinViewer::Active(), tiles[8]);

    shop->Show();
    shop->ScrollView()->Scroll()->SetVelocity({0, 500}); // a fling that must not carry the slide
    EXPECT_FLOAT_EQ(Content()->GetRect().height, 190) << "hidden since it was made, laid out at once";
    auto* grid = Content()->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
    EXPECT_FALSE(grid->Enabled()) << "and kept so";
    // Seven frames are 0.4375 s, and the shop must still be opening in each of them. The asserted
    // state keeps the position check from running after the slide has begun.
    for (int frame = 0; frame < 7; ++frame) {
        StepFrames(1);
        ASSERT_EQ(shop->State(), Kestro::Skyrondel::Utility::UI::WindowState::Opening);
        EXPECT_FLOAT_EQ(Content()->LocalPosition().y, -130) << "a whole view below while opening";
    }
    StepFrames(20);
    // Row 2 would be at 130; three rows of 190 in a view of 130 end at 60.
    EXPECT_FLOAT_EQ(Content()->LocalPosition().y, 60);
    EXPECT_EQ(shop->ScrollView()->Scroll()->Velocity(), Engine::Vector2());
    StepFrames(10);
    EXPECT_FLOAT_EQ(Content()->LocalPosition().y, 60) << "left where the slide put it";
}

// A payment runs on its own, so closing the shop during it cuts no flight short.
TEST_F(SkinShopTest, APaymentPaysAtOnceMovesTheShownCountPerDiamondAndOutlivesTheShop) {
    Wallet().SetDiamondCount(5);
    // The shown count is set to match the real one, so the steps below can be read as differences
    // from 5.
    Wallet().SetShownCount(5);
    shop->Show();
    StepFrames(10);
    std::vector<int> changes;
    User::OnDiamondCountChanged.Add([&](std::int32_t, std::int32_t change) { changes.push_back(change); });
    // The amount of 20 flies as 20 diamonds worth 1. The returned handle is kept because the
    // payment has to be asked whether it ended after the shop is already inactive.
    auto payment = shop->StartMoveDiamonds(Counter()->Center(), &tiles[3]->GetTransform(), 20, 1);
    EXPECT_EQ(Wallet().DiamondCount(), 25) << "paid before the first diamond";
    EXPECT_EQ(Wallet().ShownCount(), 6) << "the first diamond set off";
    EXPECT_EQ(changes, std::vector<int>{20});
    // Three frames are far too few for twenty diamonds, so the shop closes while most of them have
    // yet to set off.
    StepFrames(3); // 0.1875 s
    shop->Close();
    StepFrames(40);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(payment->IsEnded());
    EXPECT_EQ(Wallet().ShownCount(), 25) << "every diamond counted";
    EXPECT_EQ(Flying(), 0u) << "every diamond landed";

    // The change event is raised even for an amount of 0, with a change of 0, so listeners hear of
    // it though no diamond is made.
    shop->StartMoveDiamonds(Counter()->Center(), &tiles[3]->GetTransform(), 0, 1);
    EXPECT_EQ(changes, (std::vector<int>{20, 0})) << "nothing paid is still told";
    EXPECT_EQ(Flying(), 0u);
}

} // namespace
