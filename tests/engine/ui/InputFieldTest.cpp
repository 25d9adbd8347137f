/*
 * Covers a single-line text field: placing the caret by pointer, selecting, editing by keys, the
 * character limit, the blinking caret and the sideways scroll. MakeField builds one field with a
 * label, and a tap gives it focus; keys and typed text sent to the EventSystem then go to that
 * field. The editing tests compare text, caret and anchor. The drawing tests render frames
 * headless and measure the box around all pixels that are not black.
 */
#include "engine/ui/InputField.h"

#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::UiKey;
using Engine::UiPointerAction;
using Engine::Vector2;

// A 200 x 40 field with its left edge at x 100 of the screen, its text left-aligned in it.
struct Field {
    // Plain pointers into the scene; the struct owns neither component.
    Engine::InputField* field = nullptr;
    Engine::Text* text = nullptr;
};

Field MakeField(const std::string& initial) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* object = TestSupport::UiBox(canvas, "Field", {200, 100}, {200, 40});
    // Black on a black clear colour, so that only glyphs, caret and selection count as ink in the
    // drawing tests.
    object->AddComponent<Engine::Image>()->SetColor(Engine::Color::Black());
    GameObject* label = TestSupport::UiObject(object, "Label", {0, 0}, {1, 1}, {}, {});
    Field made;
    made.text = label->AddComponent<Engine::Text>();
    made.text->SetColor(Engine::Color::White());
    made.text->SetFontSize(24);
    made.field = object->AddComponent<Engine::InputField>();
    // The field shows its text through this label, so it is connected before the initial text is
    // set.
    made.field->textComponent = made.text;
    made.field->SetTextWithoutNotify(initial);
    // The label's rectangle has to be laid out before a press can be matched to a character.
    Engine::LayoutPhase::Run();
    return made;
}

void Tap(Vector2 at) {
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, at);
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, at);
}

TEST(InputField, ThePressPlacesTheCaretAndDraggingSelects) {
    const Field made = MakeField("hello");
    Tap({295, 100}); // right of the text
    EXPECT_TRUE(made.field->IsFocused());
    EXPECT_EQ(made.field->CaretPosition(), 5);
    Tap({101, 100});
    EXPECT_EQ(made.field->CaretPosition(), 0);
    // Local x runs from the field's centre, at 200 on the screen, so 200 + gap is the boundary
    // before character 2. One pixel further right is still nearest to that boundary.
    const float gap = made.text->GetTextInfo().characters[2].origin.x; // before the first "l", local units
    Tap({200 + gap + 1, 100});
    EXPECT_EQ(made.field->CaretPosition(), 2);

    // The press fixes the anchor at 0 and the move takes the caret along to 2. The release changes
    // neither.
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {101, 100});
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {200 + gap + 1, 100});
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {200 + gap + 1, 100});
    EXPECT_EQ(made.field->SelectionAnchor(), 0);
    EXPECT_EQ(made.field->CaretPosition(), 2);
    EXPECT_TRUE(made.field->IsFocused());
}

// Each step: keys pressed (or text typed), then the text, caret and anchor expected.
struct Step {
    // The flag beside each key tells whether shift is held, which moves the caret and leaves the
    // anchor behind.
    std::vector<std::pair<UiKey, bool>> keys;
    const char* typed;
    const char* text;
    // Counted in characters, not bytes: the two-byte "\xC3\xA9" moves the caret by one.
    int caret, anchor;
};

TEST(InputField, KeysMoveTheCaretSelectAndEditAtIt) {
    const Field made = MakeField("hello");
    // A press right of the text puts the caret at 5, where the first step begins.
    Tap({295, 100});
    std::vector<std::string> changes;
    made.field->OnValueChanged().Add([&](const std::string& t) { changes.push_back(t); });
    // Each step goes on from the state the last one left. The first moves from 5 to 3 and types,
    // giving "helXlo" with the caret at 4. Shift with Home then selects "helX", which the next
    // typed character replaces.
    const std::vector<Step> steps = {
        {{{UiKey::Left, false}, {UiKey::Left, false}}, "X", "helXlo", 4, 4},
        {{{UiKey::Home, true}}, nullptr, "helXlo", 0, 4},
        {{}, "\xC3\xA9", "\xC3\xA9lo", 1, 1}, // typing replaces the selection
        {{{UiKey::End, false}, {UiKey::Left, true}, {UiKey::Left, true}}, nullptr, "\xC3\xA9lo", 1, 3},
        {{{UiKey::Right, false}}, nullptr, "\xC3\xA9lo", 3, 3}, // closes the selection at its right end
        {{{UiKey::Home, false}, {UiKey::Delete, false}}, nullptr, "lo", 0, 0},
        {{{UiKey::Backspace, false}}, nullptr, "lo", 0, 0}, // nothing before the caret
        {{{UiKey::End, false}, {UiKey::Backspace, false}}, nullptr, "l", 1, 1},
        {{{UiKey::Right, false}}, nullptr, "l", 1, 1}, // already at the end
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Keys go before the text of the same step, so typing happens at the place they moved to.
        for (const auto& [key, shift] : steps[i].keys) Engine::EventSystem::Key(key, shift);
        if (steps[i].typed) Engine::EventSystem::TextInput(steps[i].typed);
        EXPECT_EQ(made.field->GetText(), steps[i].text) << "step " << i;
        EXPECT_EQ(made.text->GetText(), steps[i].text) << "step " << i;
        EXPECT_EQ(made.field->CaretPosition(), steps[i].caret) << "step " << i;
        EXPECT_EQ(made.field->SelectionAnchor(), steps[i].anchor) << "step " << i;
    }
    // Four entries for nine steps: moving the caret, selecting, and a Backspace with nothing to
    // delete do not report a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"helXlo", "\xC3\xA9lo", "lo", "l"}));
}

TEST(InputField, TypingInTheMiddleOfAFullFieldKeepsWhatFollows) {
    const Field made = MakeField("abc");
    made.field->characterLimit = 4;
    Tap({295, 100});
    Engine::EventSystem::Key(UiKey::Home);
    Engine::EventSystem::Key(UiKey::Right);
    // The caret is at 1 and three of four characters are used, so only "x" goes in. The "bc"
    // behind the caret is neither pushed out nor cut off.
    Engine::EventSystem::TextInput("xyz");
    EXPECT_EQ(made.field->GetText(), "axbc") << "only what fits goes in";
    EXPECT_EQ(made.field->CaretPosition(), 2);
    // Selects "b". Replacing it frees one place, so of "<b>" only "<" fits and the text becomes
    // "ax<c".
    Engine::EventSystem::Key(UiKey::Right, true);
    Engine::EventSystem::TextInput("<b>");
    EXPECT_EQ(made.field->GetText(), "ax<c");
    EXPECT_FALSE(made.text->RichText()) << "typed text is no markup";
}

TEST(InputField, TheCaretBlinksAtTheInsertionPointAndTheSelectionIsDrawn) {
    const Field made = MakeField("");
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    const TestSupport::Pixel black{0, 0, 0, 255};
    Tap({200, 100});
    // A tenth of a second after the press the caret is in the lit part of its blink; the 0.5 s
    // step below takes it into the dark part.
    TestSupport::StepFrames(1, 0.1f);
    const SDL_Rect caret = TestSupport::InkBounds(renderer->LastFrame(), black);
    EXPECT_NEAR(caret.x, 100, 2) << "at the start of the empty text";
    // With no text, the ink can only be the caret, so it must be narrow and tall.
    EXPECT_LE(caret.w, 3);
    EXPECT_GT(caret.h, 20);
    TestSupport::StepFrames(1, 0.5f);
    EXPECT_EQ(TestSupport::InkBounds(renderer->LastFrame(), black).w, 0) << "dark half of the blink";

    Engine::EventSystem::TextInput("mm");
    // Selects both letters back to the start, so the band should run from the line's first pen
    // position to its last.
    Engine::EventSystem::Key(UiKey::Home, true);
    TestSupport::StepFrames(1, 0.5f);
    const SDL_Rect band = TestSupport::InkBounds(renderer->LastFrame(), black);
    const Engine::TextInfo& info = made.text->GetTextInfo();
    EXPECT_NEAR(band.x, 100, 2);
    EXPECT_NEAR(band.w, info.lines[0].penEnd - info.lines[0].penStart, 2) << "the selection covers both letters";
    Engine::EventSystem::Key(UiKey::Return);
    TestSupport::StepFrames(1, 0.5f);
    EXPECT_GT(TestSupport::InkBounds(renderer->LastFrame(), black).w, 0) << "the text itself";
    // The letters' own ink is a little narrower than their pen advance, so a smaller width shows
    // that the band is gone while the text remains.
    EXPECT_LT(TestSupport::InkBounds(renderer->LastFrame(), black).w, band.w) << "no band once the edit ended";
    Engine::DrawPipeline::Uninstall();
}

TEST(InputField, ATextWiderThanTheFieldSlidesToKeepTheCaretInView) {
    const Field made = MakeField("a name much too long for the field");
    EXPECT_FALSE(made.text->Wrap()) << "one line";
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    const TestSupport::Pixel black{0, 0, 0, 255};
    // The field spans x 100 to 300, with one pixel of slack on each side. The frame is stepped
    // first so that the scroll and the picture follow the last key, and the width test keeps an
    // empty picture from passing.
    auto inkInsideTheField = [&] {
        TestSupport::StepFrames(1, 0.1f);
        const SDL_Rect ink = TestSupport::InkBounds(renderer->LastFrame(), black);
        return ink.w > 0 && ink.x >= 99 && ink.x + ink.w <= 301;
    };
    Tap({101, 100});
    EXPECT_TRUE(inkInsideTheField()) << "what does not fit is not drawn";
    EXPECT_EQ(made.field->TextScroll(), 0);

    Engine::EventSystem::Key(UiKey::End);
    EXPECT_TRUE(inkInsideTheField());
    EXPECT_GT(made.field->TextScroll(), 0);
    const Engine::TextInfo& info = made.text->GetTextInfo();
    // Local x 100 is the field's right edge, half of its 200 width. The scroll is just large
    // enough to bring the end of the line there.
    EXPECT_NEAR(info.lines[0].penEnd - made.field->TextScroll(), 100, 0.01f) << "the end meets the right edge";
    // The text has 34 characters. Without the scroll taken into account, this press would hit one
    // in the middle of the line.
    Tap({299, 100});
    EXPECT_EQ(made.field->CaretPosition(), 34) << "a press finds the characters where they are drawn";
    Engine::EventSystem::Key(UiKey::Home);
    TestSupport::StepFrames(1, 0.1f);
    EXPECT_EQ(made.field->TextScroll(), 0);
    Engine::DrawPipeline::Uninstall();
}

} // namespace
