/*
 * Converts known colours from RGB to HSV and back, with every part of the table in the range 0 to
 * 1 and the hue given as a fraction of a full turn, then feeds in values outside that range.
 */
#include "engine/render/ColorHsv.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::Hsv;

TEST(ColorHsv, ConvertsTheCornersOfTheColourCubeBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // Greys and black have no hue of their own, so 0 is expected for them.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1}},          {{1, 1, 0}, {1.0f / 6, 1, 1}}, {{0, 1, 0}, {1.0f / 3, 1, 1}},
        {{0, 1, 1}, {0.5f, 1, 1}},       {{0, 0, 1}, {2.0f / 3, 1, 1}}, {{1, 0, 1}, {5.0f / 6, 1, 1}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}}, {{0, 0, 0}, {0, 0, 0}},     {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const Hsv hsv = Engine::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6);
        const Color back = Engine::HsvToRgb(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6);
    }
}

TEST(ColorHsv, GivesFullAlphaAndWrapsTheHue) {
    // Hue 1 is the same red as hue 0, -0.5 wraps to 0.5, which is cyan, and a value of -1 gives
    // black rather than negative channels.
    EXPECT_EQ(Engine::HsvToRgb({1, 1, 1}), Color(1, 0, 0, 1));
    EXPECT_EQ(Engine::HsvToRgb({-0.5f, 1, 1}), Color(0, 1, 1, 1));
    EXPECT_EQ(Engine::HsvToRgb({0, 2, -1}), Color(0, 0, 0, 1));
}

} // namespace
