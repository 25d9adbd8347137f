#include "config/moduleManagement/ConfigManager.h"

#include "engine/base/Exceptions.h"
#include "gameplay/palettes/ColorGroup.h"
#include "support/ConfigSheets.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;

TEST(ConfigManagerColors, ChannelsComeFromTheLowEightBitsOfEachNumber) {
    const Engine::Color orange = ConfigManager::GetColor({255, 128, 0});
    EXPECT_EQ(orange, Engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(ConfigManager::GetColor({256, 511, -1}), Engine::Color(0, 1, 1, 1));
    EXPECT_THROW(ConfigManager::GetColor({1, 2}), Engine::IndexOutOfRangeException);
}

TEST(ConfigManagerColors, ThePalettesStepPutsWhiteFirstAndKeepsTheSheetOrder) {
    TestSupport::LogCapture quiet;
    TestSupport::PaletteSheet sheet;
    sheet.ConfigItems = {TestSupport::PaletteRow(2, {0, 0, 255}, {10, 10, 10}, {0, 0, 0}),
                         TestSupport::PaletteRow(0, {255, 0, 0}, {0, 0, 0}, {0, 255, 0}),
                         TestSupport::PaletteRow(1, {0, 255, 0}, {0, 0, 0}, {255, 255, 255})};
    ConfigManager::ConvertColors(sheet);

    const auto& palettes = ConfigManager::GetColorpallets();
    ASSERT_EQ(palettes.size(), 3u);
    EXPECT_EQ(palettes[0]->Id(), 2);
    for (const auto& palette : palettes) {
        ASSERT_EQ(palette->Colors().size(), 7u);
        EXPECT_EQ(palette->GetColor(0), Engine::Color::White());
        EXPECT_EQ(palette->FloatId(), static_cast<float>(palette->Id()));
    }
    EXPECT_EQ(ConfigManager::GetColorpallet(0)->GetColor(6), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(ConfigManager::GetColorpallet(2)->FrameBottom(), ConfigManager::GetColor({10, 10, 10}));
    EXPECT_THROW(ConfigManager::GetColorpallet(3), Engine::KeyNotFoundException);

    TestSupport::PaletteSheet shortRow;
    shortRow.ConfigItems = {TestSupport::PaletteRow(5, {1, 2}, {0, 0, 0}, {0, 0, 0})};
    EXPECT_THROW(ConfigManager::ConvertColors(shortRow), Engine::IndexOutOfRangeException);
}

} // namespace
