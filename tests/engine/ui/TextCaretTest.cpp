/*
 * Checks caret placement both ways on a laid-out text of two lines: from a character index to a
 * line and an x position, and from a point back to an index.
 */
#include "engine/ui/TextCaret.h"

#include "engine/ui/Text.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaret, GapsStandBetweenCharactersAndAPointFindsTheNearestOnItsLine) {
    Engine::GameObject* canvas = TestSupport::CanvasRoot();
    auto* text = TestSupport::UiBox(canvas, "Label", {200, 200}, {300, 100})->AddComponent<Engine::Text>();
    // The line break takes an index of its own: a is 0, b 1, the break 2, c 3 and d 4. Gap 2
    // therefore ends the first line and gap 3 starts the second.
    text->SetText("ab\ncd");
    text->SetFontSize(20);
    const Engine::TextInfo& info = text->GetTextInfo();
    ASSERT_EQ(info.lines.size(), 2u);
    const auto& chars = info.characters;

    struct Case {
        int index, line;
        float x;
    };
    // Index 9 is past the text and is held to the last gap, the same place as 5.
    for (const Case& c : {Case{0, 0, info.lines[0].penStart}, Case{1, 0, chars[1].origin.x},
                          Case{2, 0, info.lines[0].penEnd}, Case{3, 1, info.lines[1].penStart},
                          Case{5, 1, info.lines[1].penEnd}, Case{9, 1, info.lines[1].penEnd}}) {
        const Engine::TextCaret::Place at = Engine::TextCaret::At(info, c.index);
        EXPECT_EQ(at.line, c.line) << c.index;
        EXPECT_FLOAT_EQ(at.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(at.top, info.lines[static_cast<std::size_t>(c.line)].top) << c.index;
    }
    const float firstLine = (info.lines[0].top + info.lines[0].bottom) / 2;
    const float secondLine = (info.lines[1].top + info.lines[1].bottom) / 2;
    EXPECT_EQ(Engine::TextCaret::IndexAt(info, {1000, firstLine}), 2) << "before the line break, not after it";
    EXPECT_EQ(Engine::TextCaret::IndexAt(info, {chars[1].origin.x + 0.1f, firstLine}), 1);
    EXPECT_EQ(Engine::TextCaret::IndexAt(info, {-1000, secondLine}), 3);
    // The y axis points up, and x = 1000 picks the end of whichever line is chosen.
    EXPECT_EQ(Engine::TextCaret::IndexAt(info, {1000, 1000}), 2) << "above the text: its first line";
    EXPECT_EQ(Engine::TextCaret::IndexAt(info, {1000, -1000}), 5) << "below it: its last line";
}

} // namespace
