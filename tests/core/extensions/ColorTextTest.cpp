/*
 * Checks two families of colour helpers that differ in letter case, in the leading "#" and in how
 * a float channel becomes a byte, then checks saturation changes and single-channel copies.
 */
#include "core/extensions/ColorExtension.h"
#include "core/kestro/extensions/ColorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kestro::Extensions::ColorExtensions;
using Kestro::Skyrondel::Extensions::ColorExtension;

TEST(ColorTexts, FloatColoursDropTheFractionOrRoundHalfToEven) {
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color32{255, 128, 0, 255}, false), "#ff8000");
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color32{255, 128, 0, 255}, true), "#ff8000ff");
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color32{1, 2, 3, 4}, false), "#010203");
    // 0.5 * 255 = 127.5: this helper drops the fraction and gives 7f, while the next one rounds to
    // the even 128 and gives 80.
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color(1, 0.5f, 0, 1), false), "#ff7f00");
    EXPECT_EQ(ColorExtensions::Hex(Engine::Color(1, 0.5f, 0, 1)), "FF8000");
    // Channels are clamped first, so 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(ColorExtensions::HexRGBA(Engine::Color(2, -1, 0, 0.5f)), "FF000080");
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color(2, -1, 0, 1), true), "#ff0000ff");
    // A channel that is not a number is written as 00 by both helpers.
    EXPECT_EQ(ColorExtension::GetHexCode(Engine::Color(std::nanf(""), 1, 1, 1), false), "#00ffff");
    EXPECT_EQ(ColorExtensions::Hex(Engine::Color(std::nanf(""), 1, 1, 1)), "00FFFF");
}

TEST(ColorTexts, SaturationAndChannelCopies) {
    const Engine::Color colour(0.2f, 0.6f, 0.4f, 0.5f);
    // A factor of 1 keeps the colour but not its alpha of 0.5; a factor of 0 makes all three
    // channels equal.
    const Engine::Color same = ColorExtensions::ChangeSaturation(colour, 1);
    EXPECT_FLOAT_EQ(same.r, 0.2f);
    EXPECT_FLOAT_EQ(same.b, 0.4f);
    EXPECT_EQ(same.a, 1) << "always opaque";
    const Engine::Color grey = ColorExtensions::ChangeSaturation(colour, 0);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    EXPECT_EQ(ColorExtensions::SetG(colour, 1), Engine::Color(0.2f, 1, 0.4f, 0.5f));
    EXPECT_EQ(ColorExtensions::SetA(colour, 0), Engine::Color(0.2f, 0.6f, 0.4f, 0));
}

} // namespace
