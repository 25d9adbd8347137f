/*
 * Checks App::PlaceWindow, which returns the window's inner area without its frame, as a 9:16
 * rectangle no larger than the 540x960 canvas.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* display;
    SDL_Rect usable;
    App::WindowFrame frame;
    SDL_Rect expected;
};

TEST(WindowPlacement, TheLargestPortraitSizeThatFitsCentredInTheUsableArea) {
    // Sizes go in whole steps of 9x16. In the framed case 740 - 26 leaves 714 rows, so 44 steps
    // give 396x704; of the 10 rows left over 5 go above, and y = 28 + 5 + 24 = 57.
    const Case cases[] = {
        {"1366x768", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"1366x768 below a panel, framed", {0, 28, 1366, 740}, {24, 2, 2, 2}, {485, 57, 396, 704}},
        {"1920x1080 on the right", {1920, 0, 1920, 1080}, {}, {2610, 60, 540, 960}},
        {"4K keeps the canvas size", {0, 0, 3840, 2160}, {}, {1650, 600, 540, 960}},
        {"narrow", {0, 0, 300, 1000}, {}, {1, 236, 297, 528}},
    };
    for (const Case& c : cases) {
        const SDL_Rect placed = App::PlaceWindow(c.usable, c.frame, 540, 960);
        EXPECT_EQ(placed.w * 16, placed.h * 9) << c.display;
        EXPECT_EQ(placed.x, c.expected.x) << c.display;
        EXPECT_EQ(placed.y, c.expected.y) << c.display;
        EXPECT_EQ(placed.w, c.expected.w) << c.display;
        EXPECT_EQ(placed.h, c.expected.h) << c.display;
        EXPECT_GE(placed.y - c.frame.top, c.usable.y) << c.display;
        EXPECT_LE(placed.y + placed.h + c.frame.bottom, c.usable.y + c.usable.h) << c.display;
    }
}

} // namespace
