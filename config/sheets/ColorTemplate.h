#pragma once
// A row of the palettes sheet (sheet 2). Colours are [red, green, blue], 0 to 255. The six
// element colours are `colors`, also reachable one by one as Element_a1 ... Element_b3.
#include <cstdint>
#include <utility>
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

    const Rgb& Element_a1() const { return ElementColor(0); }
    void SetElement_a1(Rgb value) { SetElementColor(0, std::move(value)); }
    const Rgb& Element_a2() const { return ElementColor(1); }
    void SetElement_a2(Rgb value) { SetElementColor(1, std::move(value)); }
    const Rgb& Element_a3() const { return ElementColor(2); }
    void SetElement_a3(Rgb value) { SetElementColor(2, std::move(value)); }
    const Rgb& Element_b1() const { return ElementColor(3); }
    void SetElement_b1(Rgb value) { SetElementColor(3, std::move(value)); }
    const Rgb& Element_b2() const { return ElementColor(4); }
    void SetElement_b2(Rgb value) { SetElementColor(4, std::move(value)); }
    const Rgb& Element_b3() const { return ElementColor(5); }
    void SetElement_b3(Rgb value) { SetElementColor(5, std::move(value)); }
};

} // namespace Kestro::Skyrondel::Config
