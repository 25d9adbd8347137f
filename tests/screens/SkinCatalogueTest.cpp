/*
 * Checks how a sheet of skin rows becomes the catalogue of skins and which skin ends up equipped
 * after the conversion. Rows go through ConfigManager::ConvertSkins, which keeps both the row data
 * and the skin objects, found by id or in row order. The results also depend on the variables and
 * stored preferences that the fixture renews for each test. Preferences that should influence the
 * choice of skin must therefore be written before the conversion.
 */
#include "SkinFixture.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/SecurePrefs.h"
#include "engine/base/Exceptions.h"
#include "support/ConfigSheets.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::Serialization::SecurePrefs;
using TestSupport::SkinRow;

class SkinCatalogueTest : public SkinTest {
protected:
    void Convert(TestSupport::SkinSheet sheet) {
        // Names are noted before the conversion, so that the placeholders are taken back after the
        // test even if the conversion throws.
        for (const auto& row : sheet.ConfigItems) names.push_back(row->name);
        ConfigManager::ConvertSkins(sheet);
    }
};

TEST_F(SkinCatalogueTest, TheSkinsStepReadsConditionsAsAtLeastAndKeepsRowOrder) {
    TestSupport::LogCapture log;
    TestSupport::SkinSheet sheet;
    sheet.ConfigItems = {SkinRow(2, 30, "second", "levels_finished==10", "skin_scale_multiplier = 1.5"),
                         SkinRow(1, 20, "first", "levels_finished<=10")};
    Convert(sheet);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "generated 2 skins"));
    // "==" is stored as ">=", while "<=" stays as written.
    EXPECT_EQ(ConfigManager::GetSkinData(2).condition, "levels_finished>=10");
    EXPECT_EQ(ConfigManager::GetSkinData(1).condition, "levels_finished<=10");
    EXPECT_EQ(ConfigManager::GetSkinData(2).ability, "skin_scale_multiplier = 1.5");
    ASSERT_EQ(ConfigManager::GetAllSkins().size(), 2u);
    EXPECT_EQ(ConfigManager::GetAllSkins()[0]->Name(), "second");
    EXPECT_EQ(ConfigManager::GetSkin(1)->Cost(), 20);
    EXPECT_THROW(ConfigManager::GetSkin(3), Engine::KeyNotFoundException);

    TestSupport::SkinSheet repeated;
    repeated.ConfigItems = {SkinRow(1, 5, "again")};
    // Id 1 is taken from the first sheet, so a new name does not help: the conversion throws and
    // the catalogue keeps its two skins.
    EXPECT_THROW(Convert(repeated), Engine::ArgumentException);
    EXPECT_EQ(ConfigManager::GetAllSkins().size(), 2u);
}

TEST_F(SkinCatalogueTest, LockedAndPurchasedCountsFollowTheVariablesAndThePreferences) {
    TestSupport::SkinSheet sheet;
    sheet.ConfigItems = {SkinRow(1, 20, "starter"), SkinRow(2, 20, "veteran", "levels_finished>=10"),
                         SkinRow(3, 20, "master", "levels_finished>=50")};
    Convert(sheet);
    EXPECT_EQ(Skin::LockedCount(), 2);
    EXPECT_EQ(Skin::PurchasedCount(), 0);

    // The counts are worked out when asked, with no new conversion: 10 finished levels satisfy the
    // second skin's 10 but not the third's 50, leaving one locked.
    Variables().SetLevelsFinished(10);
    ConfigManager::GetSkin(2)->SetIsPurchased(true);
    EXPECT_EQ(Skin::LockedCount(), 1);
    EXPECT_EQ(Skin::PurchasedCount(), 1);
}

TEST_F(SkinCatalogueTest, WhenTheStoredSkinIsGoneTheFirstBoughtOneIsEquipped) {
    TestSupport::LogCapture log;
    SecurePrefs::Set("skin_equiped", 9, true); // a skin no longer in the sheet
    SecurePrefs::Set("skin_purchased_3", true, true);
    TestSupport::SkinSheet sheet;
    sheet.ConfigItems = {SkinRow(2, 20, "plainball"), SkinRow(3, 20, "boughtball")};
    Convert(sheet);
    // Skin 2 comes first in the sheet, but skin 3 is the bought one and wins.
    EXPECT_EQ(Skin::Active(), ConfigManager::GetSkin(3));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "No skin is equipped; equipping boughtball"));
    // The player's own skin may return with a later configuration.
    EXPECT_EQ(SecurePrefs::Get("skin_equiped", 0), 9);
    ConfigManager::GetSkin(2)->EquipSkin();
    EXPECT_EQ(SecurePrefs::Get("skin_equiped", 0), 2);

    // Needed before the same sheet is converted again, since its ids are already taken. With
    // nothing bought this time, the choice falls to the first row, id 2.
    Restart();
    SecurePrefs::Set("skin_equiped", 9, true);
    SecurePrefs::Set("skin_purchased_3", false, true);
    Convert(sheet);
    EXPECT_EQ(Skin::Active(), ConfigManager::GetSkin(2));
}

} // namespace
