#pragma once
// The game's one door to configuration: the tables built from the sheets, by sheet id, and
// the conversion steps that fill them. Tables keep the order of the sheet rows; getters for
// an id that is not in a table fail with KeyNotFoundException.
#include "config/levels/SkinData.h"
#include "config/moduleManagement/IdTable.h"
#include "config/sheets/ColorTemplate.h"
#include "config/sheets/SkinDataTemplate.h"
#include "engine/render/Color.h"
#include "modules/configModule/ConfigSheet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel {
class ColorGroup;
namespace UI::Skins {
class Skin;
}
} // namespace Kestro::Skyrondel

namespace Kestro::Skyrondel::ModuleManagement {

class ConfigManager {
public:
    using SkinData = SkyRondelEditor::Serialization::SkinData;
    using SkinPointer = std::shared_ptr<UI::Skins::Skin>;
    using PalettePointer = std::shared_ptr<ColorGroup>;

    ConfigManager() = delete;

    // Skins step: one record per row (its condition's "==" read as ">="), then one skin made
    // from it, which may grant and equip it; the game variables must exist by then. A
    // repeated id fails. Logs "generated {0} skins".
    static void ConvertSkins(const Modules::ConfigModule::ConfigSheet<Config::SkinDataTemplate>& sheet);
    // Palettes step: one palette per row, colour 0 white and 1 to 6 the element colours;
    // logs "generated {0} Colors", then activates palette 0 (ColorGroup::ChangeColorPallet).
    static void ConvertColors(const Modules::ConfigModule::ConfigSheet<Config::ColorTemplate>& sheet);

    static const SkinData& GetSkinData(std::int32_t id);
    static const std::vector<SkinData>& GetAllSkinData();
    static const SkinPointer& GetSkin(std::int32_t id);
    static const std::vector<SkinPointer>& GetAllSkins();
    static const PalettePointer& GetColorpallet(std::int32_t id);
    static const std::vector<PalettePointer>& GetColorpallets();

    // Red, green and blue from the low 8 bits of rgb[0..2], over 255; alpha 1.
    // IndexOutOfRangeException for fewer than three numbers.
    static Engine::Color GetColor(const std::vector<std::int32_t>& rgb);
};

} // namespace Kestro::Skyrondel::ModuleManagement
