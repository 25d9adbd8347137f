/*
 * Turns markup into laid-out characters and checks how many there are, which can be seen, and
 * where they stand. Text flows from RichText::Parse into a list of items and from there through
 * TextLayout::LayOut into a TextInfo; the LayOut helper joins both steps at font size 20.
 * Positions have y growing upwards, so a raised character has a larger y and a later line a
 * smaller one. Distances that depend on the font are measured from a plain text first and then
 * reused as the expected value.
 */
#include "engine/render/RichText.h"

#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Engine::TextInfo;

// The default width is far beyond what the short test texts need, so a line ends only where the
// markup asks for it unless a test passes a narrower box.
TextInfo LayOut(const std::string& markup, float width = 1000) {
    std::vector<Engine::RichItem> items;
    Engine::RichText::Parse(markup, true, items);
    Engine::TextSettings settings;
    settings.fontSize = 20;
    settings.boxSize = {width, 100};
    TextInfo info;
    Engine::TextLayout::LayOut(items, settings, info);
    return info;
}

std::string VisibleCharacters(const TextInfo& info) {
    std::string shown;
    // Spaces and line breaks are in the list but not visible, so they are left out here. The cast
    // to char suits the plain ASCII texts used in these tests.
    for (const auto& c : info.characters)
        if (c.visible) shown += c.isSprite ? '#' : static_cast<char>(c.character);
    return shown;
}

struct Case {
    const char* markup;
    int characters;
    const char* visible; // '#' for a sprite glyph
    int lines;
};

TEST(RichText, TagsShapeTheCharactersAndAnythingMalformedStaysText) {
    // Accepted tags take no character slot, but spaces, line breaks and sprites do: "A<br>B\nC"
    // has five characters on three lines. A refused tag is kept letter by letter, so
    // "<color=#12>x</color>" counts 11 + 1 = 12, and its closing tag vanishes although nothing was
    // opened. Empty text still has one line.
    const Case cases[] = {
        {"", 0, "", 1},
        {"Ab c", 4, "Abc", 1},
        {"<b>A</b>B", 2, "AB", 1},
        {"<color=#FF0000>R</color><color=blue>B", 2, "RB", 1},
        {"<size=40>A</size><size=50%>a</size>", 2, "Aa", 1},
        {"<voffset=0.5em>w</voffset>w", 2, "ww", 1},
        {"x<sprite=3>y<sprite index=0>", 4, "x#y#", 1},
        {"A<br>B\nC", 5, "ABC", 3},
        {"a<foo>b", 7, "a<foo>b", 1},
        {"<color=#12>x</color>", 12, "<color=#12>x", 1},
        {"<sprite=x>", 10, "<sprite=x>", 1},
        {"<b", 2, "<b", 1},
        {"<size=99999>x", 13, "<size=99999>x", 1},
        {"</b>unmatched", 9, "unmatched", 1},
    };
    for (const auto& c : cases) {
        const TextInfo info = LayOut(c.markup);
        EXPECT_EQ(info.CharacterCount(), c.characters) << c.markup;
        EXPECT_EQ(VisibleCharacters(info), c.visible) << c.markup;
        EXPECT_EQ(info.lineCount, c.lines) << c.markup;
    }
}

TEST(RichText, CharactersArePlacedOneAfterAnotherWithTheirStyle) {
    const TextInfo plain = LayOut("ww");
    ASSERT_EQ(plain.CharacterCount(), 2);
    // The advance of "w" comes from the font, so it is measured here and reused for the sprite
    // positions below.
    const float advance = plain.characters[1].origin.x - plain.characters[0].origin.x;
    EXPECT_GT(advance, 10);
    EXPECT_EQ(plain.characters[0].origin.x, 0) << "from the box's left edge";

    const TextInfo raised = LayOut("<voffset=0.5em>w</voffset>w");
    EXPECT_FLOAT_EQ(raised.characters[0].origin.y - raised.characters[1].origin.y, 10) << "half of 20 units";
    EXPECT_FLOAT_EQ(raised.characters[0].bottomLeft.y - raised.characters[1].bottomLeft.y, 10);

    const TextInfo coloured = LayOut("<color=#FF000080>r</color>k");
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(coloured.characters[0].color, (Engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(coloured.characters[1].color, Engine::Color::Black()) << "the text's own colour";

    // An inline glyph takes one character slot, one font size wide.
    const TextInfo glyph = LayOut("w<sprite=2>w");
    ASSERT_EQ(glyph.CharacterCount(), 3);
    EXPECT_TRUE(glyph.characters[1].isSprite);
    EXPECT_EQ(glyph.characters[1].spriteIndex, 2);
    EXPECT_FLOAT_EQ(glyph.characters[1].origin.x, advance);
    EXPECT_FLOAT_EQ(glyph.characters[2].origin.x, advance + 20);
    EXPECT_FLOAT_EQ(glyph.characters[1].topRight.x - glyph.characters[1].topLeft.x, 20);

    const TextInfo big = LayOut("<size=40>w</size>w");
    // Size 40 is twice the default 20, so the glyph should be about twice as high; 1.8 leaves room
    // for rounding in the font's measurements.
    EXPECT_GT(big.characters[0].topLeft.y - big.characters[0].bottomLeft.y,
              1.8f * (big.characters[1].topLeft.y - big.characters[1].bottomLeft.y));
}

TEST(RichText, WrapsBeforeTheWordThatCrossesTheEdgeAndAlignsEachLine) {
    const TextInfo one = LayOut("www");
    const float word = one.size.x;
    // The box holds one word and 5 units more, too little for the second word. Characters 0-2 are
    // the first word and 3 is the space, so 4 starts the second line.
    const TextInfo wrapped = LayOut("www www", word + 5);
    ASSERT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.characters[4].line, 1);
    EXPECT_EQ(wrapped.characters[4].origin.x, 0) << "the second word starts the next line";
    EXPECT_LT(wrapped.characters[4].origin.y, wrapped.characters[0].origin.y);
    EXPECT_FLOAT_EQ(wrapped.size.x, word) << "the trailing space does not count";

    std::vector<Engine::RichItem> items;
    Engine::RichText::Parse("www", true, items);
    Engine::TextSettings centred;
    centred.fontSize = 20;
    centred.boxSize = {word + 100, 100};
    centred.alignment = Engine::TextAnchor::MiddleCenter;
    TextInfo info;
    Engine::TextLayout::LayOut(items, centred, info);
    // The box is 100 wider than the word, which leaves 50 on each side.
    EXPECT_FLOAT_EQ(info.characters[0].origin.x, 50);
    // The top of the box is at y = 100 and half of the spare height lies above the text: a block
    // 24 high would start at 100 - 38 = 62.
    const float top = 100 - (100 - info.size.y) / 2;
    EXPECT_LT(info.characters[0].topLeft.y, top + 0.01f);
}

} // namespace
