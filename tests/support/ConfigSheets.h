#pragma once
// Small sheets of palette and skin rows, as the configuration manager's conversion steps
// take them.
#include "config/sheets/ColorTemplate.h"
#include "config/sheets/SkinDataTemplate.h"
#include "modules/configModule/ConfigSheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

using PaletteSheet = Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::ColorTemplate>;
using SkinSheet = Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::SkinDataTemplate>;
using Rgb = Kestro::Skyrondel::Config::ColorTemplate::Rgb;

// Every element colour of the row is `element`.
inline std::shared_ptr<Kestro::Skyrondel::Config::ColorTemplate> PaletteRow(std::int32_t id, Rgb top, Rgb bottom, Rgb element) {
    auto row = std::make_shared<Kestro::Skyrondel::Config::ColorTemplate>();
    row->SetId(id);
    row->frame_top = std::move(top);
    row->frame_bottom = std::move(bottom);
    row->colors.assign(Kestro::Skyrondel::Config::ColorTemplate::ElementColorCount, element);
    return row;
}

// Palettes 0, 1 and 2, told apart by their top frame colour (red, green, blue).
inline PaletteSheet ThreePalettes() {
    PaletteSheet sheet;
    sheet.ConfigItems = {PaletteRow(0, {255, 0, 0}, {0, 0, 0}, {0, 0, 0}), PaletteRow(1, {0, 255, 0}, {0, 0, 0}, {255, 255, 255}),
                         PaletteRow(2, {0, 0, 255}, {0, 0, 0}, {0, 0, 0})};
    return sheet;
}

inline std::shared_ptr<Kestro::Skyrondel::Config::SkinDataTemplate> SkinRow(std::int32_t id, std::int32_t cost, std::string name,
                                                                         std::string condition = "", std::string ability = "") {
    auto row = std::make_shared<Kestro::Skyrondel::Config::SkinDataTemplate>();
    row->id = id;
    row->cost = cost;
    row->name = std::move(name);
    row->condition = std::move(condition);
    row->ability = std::move(ability);
    return row;
}

} // namespace TestSupport
