/*
 * Exercises a single skin from construction on: its price under a sale, its unlocking, its
 * equipping and the variable assignment it brings. Constructing a skin already has effects, since
 * it registers text placeholders, may grant a free skin and may equip one. Several tests therefore
 * depend on the order in which skins are made. The active skin, the sale and the listeners are
 * shared by all skins, while purchases and the equipped id are stored and outlive a restart.
 */
#include "SkinFixture.h"

#include "config/playerdata/SecurePrefs.h"
#include "config/playerdata/User.h"
#include "core/templating/TemplateParser.h"
#include "engine/base/Exceptions.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::User;
using Kestro::Skyrondel::Serialization::SecurePrefs;
using Kestro::Skyrondel::Utility::Templating::TemplateParser;

TEST_F(SkinTest, DiscountCostIsComputedInSinglePrecisionWithHalvesToEven) {
    struct Case {
        std::int32_t cost, sale, expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 4.5 gives 4, 22.5 gives 22 and
    // 0.5 gives 0. On paper 5 at 30 % is also 3.5, but the expected 3 reflects a single-precision
    // result just below the half.
    const Case cases[] = {{5, 50, 2}, {7, 50, 4}, {9, 50, 4}, {25, 10, 22}, {5, 30, 3}, {1, 50, 0}, {40, 0, 40}};
    int id = 1;
    for (const Case& c : cases) {
        auto skin = Make(id, c.cost, "priced" + std::to_string(id));
        ++id;
        Skin::SetSaleDiscount(c.sale);
        EXPECT_EQ(skin->DiscountCost(), c.expected) << c.cost << " at " << c.sale << " %";
        // The sale belongs to all skins and not to this one, so it is taken back before the next
        // skin is made.
        Skin::SetSaleDiscount(0);
    }
}

TEST_F(SkinTest, MissingStarsIgnoresTheSaleAndSalesFromOutsideAreClamped) {
    User::Current().SetDiamondCount(60);
    auto skin = Make(1, 100, "gold");
    EXPECT_FALSE(skin->IsAffordable());
    Skin::SetSaleDiscount(50);
    // The full price counts here: 100 - 60 = 40 are missing, although at half price the 60
    // diamonds cover the cost of 50. A skin can thus be affordable and still report missing stars.
    EXPECT_EQ(skin->MissingStars(), 40);
    EXPECT_TRUE(skin->IsAffordable());

    // Values outside 0 to 100 are pulled to the nearest end, so the price can neither fall below
    // zero nor rise above the full cost.
    Skin::SetSaleDiscount(150);
    EXPECT_EQ(Skin::SaleDiscount(), 100);
    EXPECT_EQ(skin->DiscountCost(), 0);
    Skin::SetSaleDiscount(-20);
    EXPECT_EQ(Skin::SaleDiscount(), 0);
    EXPECT_EQ(skin->DiscountCost(), 100);
}

TEST_F(SkinTest, AFreeUnlockedSkinIsGrantedAndEquippedOnConstructionAndOnlyOnce) {
    TestSupport::LogCapture log;
    std::vector<std::string> heard;
    Skin::OnActiveChanged.Add([&](std::shared_ptr<Skin>) { heard.push_back(Skin::Active()->Name()); });
    // Three cases: a skin with a price, a free one without a condition, and a free one whose
    // condition does not hold yet. Only the second may be granted.
    auto paid = Make(1, 50, "paid");
    auto gift = Make(3, 0, "gift");
    auto locked = Make(4, 0, "lockedgift", "levels_finished>=100");

    EXPECT_TRUE(gift->IsPurchased());
    EXPECT_TRUE(gift->IsEquipped());
    EXPECT_EQ(SecurePrefs::Get<std::int32_t>("skin_equiped", -1), 3);
    EXPECT_EQ(Skin::Active(), gift);
    EXPECT_EQ(heard, std::vector<std::string>{"gift"}); // the listener ran after Active was set
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "execute: "));
    EXPECT_FALSE(paid->IsPurchased());
    EXPECT_FALSE(locked->IsUnlocked());
    EXPECT_FALSE(locked->IsPurchased());

    // Next start: the gift is not granted again, so the stored equipped id decides.
    paid->SetIsPurchased(true);
    // Replaces the stored id 3 of the gift with 1, which the next start has to respect.
    paid->SetIsEquipped(true);
    Restart();
    // Must follow the restart, which makes the variables anew, and precede the making of the
    // locked skin, which checks its condition while being constructed.
    Variables().SetLevelsFinished(100);
    paid = Make(1, 50, "paid");
    gift = Make(3, 0, "gift");
    EXPECT_EQ(Skin::Active(), paid);
    EXPECT_FALSE(gift->IsEquipped());
    // Being granted also equips, so this skin displaces the one chosen by the stored id.
    locked = Make(4, 0, "lockedgift", "levels_finished>=100");
    EXPECT_EQ(Skin::Active(), locked); // granted now that its condition holds
    EXPECT_TRUE(locked->IsPurchased());
}

// A missing stored id counts as 0. The matching skin is equipped without being bought, so equipped
// does not imply purchased.
TEST_F(SkinTest, WithNoStoredEquippedIdTheSkinWithIdZeroIsEquipped) {
    auto basic = Make(0, 100, "basic");
    EXPECT_EQ(Skin::Active(), basic);
    EXPECT_FALSE(basic->IsPurchased());
}

// Skins change shared variables, so each switch must first restore the default (0.75 for the
// scale, 22 for the start number). Otherwise the effects of earlier skins would pile up.
TEST_F(SkinTest, EquippingAnotherSkinUndoesThePreviousAssignmentBeforeItsOwnRuns) {
    auto big = Make(1, 10, "big", "", "skin_scale_multiplier = 1.5");
    auto fast = Make(2, 10, "fast", "", "min_start_number = 5");
    auto huge = Make(5, 10, "huge", "", "skin_scale_multiplier = 2.0");
    auto plain = Make(6, 10, "plain");
    int raised = 0;
    Skin::OnActiveChanged.Add([&](std::shared_ptr<Skin>) { ++raised; });

    big->EquipSkin();
    EXPECT_FLOAT_EQ(Variables().SkinScaleMultiplier(), 1.5f);
    fast->EquipSkin();
    EXPECT_FLOAT_EQ(Variables().SkinScaleMultiplier(), 0.75f); // its default again
    EXPECT_EQ(Variables().StartNumber(), 5);
    huge->EquipSkin();
    EXPECT_EQ(Variables().StartNumber(), 22);
    big->EquipSkin(); // the same variable: the new value wins
    EXPECT_FLOAT_EQ(Variables().SkinScaleMultiplier(), 1.5f);
    big->EquipSkin(); // again: reset and assigned anew, listeners run
    EXPECT_FLOAT_EQ(Variables().SkinScaleMultiplier(), 1.5f);
    plain->EquipSkin();
    EXPECT_FLOAT_EQ(Variables().SkinScaleMultiplier(), 0.75f);
    // Six calls to EquipSkin, six notices: equipping the skin that is already active counts too.
    EXPECT_EQ(raised, 6);
    EXPECT_EQ(SecurePrefs::Get<std::int32_t>("skin_equiped", -1), 6);
}

TEST_F(SkinTest, EachSkinOffersItsCostAndMissingDiamondsAsPlaceholders) {
    User::Current().SetDiamondCount(60);
    Make(1, 100, "gold");
    Make(2, 30, "wood");
    // The missing amount is cost minus diamonds and is not cut off at zero: 100 - 60 = 40, but 30
    // - 60 = -30.
    EXPECT_EQ(TemplateParser::Convert("$gold_cost/$gold_missing, $wood_missing"), "100/40, -30");
    try {
        // The id is new; the clash comes from the name, from which the placeholder keys are built.
        Make(3, 5, "gold");
        FAIL() << "a second skin named gold must fail";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Duplicate Placeholder 'gold_cost' registered");
    }
}

TEST_F(SkinTest, UnreadableConditionsAndAbilitiesFailTheConstruction) {
    struct Case {
        const char* condition;
        const char* ability;
        const char* message;
    };
    // Where the message is null, any engine exception will do; the other rows fix the exact text.
    const Case cases[] = {
        {"levels_finished ~ 3", "", "Failed to parse condition levels_finished ~ 3"},
        {"", "nonsense", "failed to parse string 'nonsense' to operation"},
        {"", "no_such_variable = 3", nullptr},
        {"", "skin_scale_multiplier += 2", nullptr},
    };
    int id = 1;
    for (const Case& c : cases) {
        ++id;
        try {
            Make(id, 10, "broken" + std::to_string(id), c.condition, c.ability);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.condition << c.ability << " must fail";
        } catch (const Engine::Exception& error) {
            if (c.message) {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
    }
    // A skin whose construction failed must not be left behind as the active one.
    EXPECT_EQ(Skin::Active(), nullptr);
}

TEST_F(SkinTest, TheBuiltInSkinsLoadTheirPicturesAndEffectTemplates) {
    for (const char* name : {"classic", "ember", "frost", "leaf", "ocean", "night"}) {
        // The id is computed before Make adds the name to the list, so the six skins get ids 1 to
        // 6.
        auto skin = Make(static_cast<std::int32_t>(names.size()) + 1, 10, name);
        // The pictures and the template may take some frames to arrive, so the test steps until
        // all three are there.
        EXPECT_TRUE(TestSupport::StepUntil([&] {
            return skin->Sprite().Asset() && skin->GiveUpSprite().Asset() && skin->EffectTemplate().Asset();
        })) << name;
    }
}

} // namespace
