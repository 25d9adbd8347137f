#pragma once
// A row of the palettes sheet (sheet 2). Colours are [red, green, blue], 0 to 255. The six
// element colours are `colors`, also reachable one by one as Element_a1 ... Element_b3.
#include <cstdint>
#include <vector>

#include "modules/configModule/ConfigItem.h"

namespace Kestro::Skyrondel::Config {

class ColorTemplate : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    using Rgb = std::vector<std::int32_t>;
    static constexpr std::size_t ElementColorCount = 6;

    Rgb frame_top;
    Rgb frame_bottom;
    std::vector<Rgb> colors = std::vector<Rgb>(ElementColorCount);

    // Slot 0 to 5 of `colors`; throws IndexOutOfRangeException when `colors` is shorter.
    const Rgb& ElementColor(std::size_t slot) const;
    void SetElementColor(std::size_t slot, Rgb value);
};

} // namespace Kestro::Skyrondel::Config
