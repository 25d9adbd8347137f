/*
 * Checks that console markup becomes terminal styling or is stripped, and that unknown or
 * malformed tags stay.
 */
#include "engine/base/ConsoleMarkup.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleMarkup, TagsBecomeAnsiStylesOnATerminalAndVanishElsewhere) {
    const std::string line = "<color=#ffee11><b> [ConfigModule] </b></color> - <i>\"Downloading\"</i>";
    EXPECT_EQ(Engine::ConsoleText(line, false), " [ConfigModule]  - \"Downloading\"");
    // The hex pairs turn decimal: ff, ee, 11 give 255;238;17. Each closing tag undoes its own
    // style, and a full reset ends the styled line.
    EXPECT_EQ(Engine::ConsoleText(line, true),
              "\x1b[38;2;255;238;17m\x1b[1m [ConfigModule] \x1b[22m\x1b[39m - \x1b[3m\"Downloading\"\x1b[23m\x1b[0m");
    // Anything that is not one of the tags stays.
    for (const char* plain : {"a < b > c", "<color=red>x", "<color=#12>", "<br>", "plain"}) {
        EXPECT_EQ(Engine::ConsoleText(plain, false), plain);
        EXPECT_EQ(Engine::ConsoleText(plain, true), plain);
    }
}

} // namespace
