/*
 * Checks how a graphic takes its colour from the active palette and how a text picks dark or light
 * to suit its background. The fixture activates one palette, and the tests create objects whose
 * copy is applied when they become active, then change the group, the base colour, the time scale
 * or the palette. Depending on the path, a new colour arrives at once, at the next update or at
 * the end of a frame, so the places where frames are stepped matter. The last tests cover missing
 * components, a missing palette and listeners of destroyed objects.
 */
#include "screens/ui/ColorCopy.h"

#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/Log.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/ui/TextColorCorrection.h"
#include "support/ConsoleCapture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Engine::Color;
using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::UI::TextColorCorrection;
using TestSupport::StepFrames;

// No two palette colours are equal, so comparing a whole colour shows which entry was copied.
// First has an alpha of 0.9, which also tells it from a plain opaque white.
const Color Top(0.1f, 0.2f, 0.3f, 1), Bottom(0.4f, 0.5f, 0.6f, 1), First(0.7f, 0.6f, 0.5f, 0.9f), Third(0.2f, 0.9f, 0.4f, 1);

class ColorCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Element ids count from 0 in this list: 0 is First, 1 the blue and 2 Third.
        palette = std::make_shared<ColorGroup>(0, Top, Bottom, std::vector<Color>{First, Color(0, 0, 1, 1), Third});
        palette->BecomeActive();
    }

    // An image of the base colour with a copy of the group, applied at its creation.
    static ColorCopy& NewCopy(ColorCopy::ColorGroup group, Color base = Color::White(),
                              ColorCopy::ColorCombination combination = ColorCopy::ColorCombination::Overwrite) {
        auto* object = Engine::GameObject::Create("Tile", Engine::GameObject::TransformKind::Rect);
        object->AddComponent<Engine::Image>()->SetColor(base);
        // The object stays inactive while the copy is set up. Activating it then applies the
        // colour once with the final group and combination, not first with the defaults.
        object->SetActive(false);
        auto* copy = object->AddComponent<ColorCopy>();
        copy->combination = combination;
        copy->SetGroup(group);
        object->SetActive(true);
        return *copy;
    }
    static Color Shown(ColorCopy& copy) { return copy.GetComponent<Engine::Image>()->Color(); }

    std::shared_ptr<ColorGroup> palette;
};

TEST_F(ColorCopyTest, EditsWhileDisabledApplyOnEnableAndEditsOfAFrameAtTheNextUpdate) {
    ColorCopy& copy = NewCopy(ColorCopy::ColorGroup::FrameTop);
    ASSERT_EQ(Shown(copy), Top);

    // A disabled copy leaves the graphic alone even when a frame passes. Enabling it applies the
    // waiting edits at once, before another frame.
    copy.SetEnabled(false);
    copy.SetGroup(ColorCopy::ColorGroup::Element);
    copy.SetElementColorId(2);
    StepFrames(1);
    EXPECT_EQ(Shown(copy), Top);
    copy.SetEnabled(true);
    EXPECT_EQ(Shown(copy), Third);

    // Two edits in one frame: the image keeps Third until the update, and then only the last group
    // is applied, so Bottom never shows.
    copy.SetGroup(ColorCopy::ColorGroup::FrameBottom);
    copy.SetGroup(ColorCopy::ColorGroup::White);
    EXPECT_EQ(Shown(copy), Third);
    StepFrames(1);
    EXPECT_EQ(Shown(copy), First) << "White is the palette's first element colour";
}

TEST_F(ColorCopyTest, CombinationsWithTheBaseColour) {
    using Combination = ColorCopy::ColorCombination;
    struct Case {
        Combination combination;
        Color base, expected;
    };
    // White and clear change nothing in their combination, so Bottom comes out as it is. The third
    // case gives 0.4 * 0.5 = 0.2 and 0.6 * 0 = 0. The fourth gives 0.4 + 1 = 1.4 and an alpha of 1
    // + 1 = 2: sums are not cut off at 1.
    for (const Case& c : {Case{Combination::Multiplicative, Color::White(), Bottom},
                          Case{Combination::Additive, Color::Clear(), Bottom},
                          Case{Combination::Multiplicative, Color(0.5f, 1, 0, 0.5f), Color(0.2f, 0.5f, 0, 0.5f)},
                          Case{Combination::Additive, Color(1, 0, 0, 1), Color(1.4f, 0.5f, 0.6f, 2)}}) {
        ColorCopy& copy = NewCopy(ColorCopy::ColorGroup::FrameBottom, c.base, c.combination);
        // Compared channel by channel with a float tolerance, since the products and sums are
        // rounded.
        const Color shown = Shown(copy);
        EXPECT_FLOAT_EQ(shown.r, c.expected.r);
        EXPECT_FLOAT_EQ(shown.g, c.expected.g);
        EXPECT_FLOAT_EQ(shown.b, c.expected.b);
        EXPECT_FLOAT_EQ(shown.a, c.expected.a);
    }
}

TEST_F(ColorCopyTest, GoldIgnoresThePaletteAndAlphaCanStayTheGraphics) {
    ColorCopy& gold = NewCopy(ColorCopy::ColorGroup::Gold);
    ColorCopy& keepsAlpha = NewCopy(ColorCopy::ColorGroup::FrameTop);
    keepsAlpha.SetOverwriteAlpha(false);
    // The alpha is set on the image itself, so the next update may replace red, green and blue but
    // must keep 0.25.
    keepsAlpha.GetComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0.25f));
    StepFrames(1);
    EXPECT_EQ(Shown(keepsAlpha), Color(Top.r, Top.g, Top.b, 0.25f));

    // A palette becoming active reaches the copies at once, with no frame between. Gold stays 1,
    // 1, 0 although the top colour is now red.
    std::make_shared<ColorGroup>(1, Color(1, 0, 0, 1), Bottom, std::vector<Color>{Third})->BecomeActive();
    EXPECT_EQ(Shown(gold), Color(1, 1, 0, 1));
    EXPECT_EQ(Shown(keepsAlpha), Color(1, 0, 0, 0.25f));
}

TEST_F(ColorCopyTest, FadesStepAtTheEndOfFrameAndAZeroFadeLandsEvenWhileTimeStands) {
    ColorCopy& copy = NewCopy(ColorCopy::ColorGroup::FrameTop);
    auto* image = copy.GetComponent<Engine::Image>();
    image->SetColor(Color::White());

    copy.CopyColorFade(1);
    // A one-second fade takes 16 frames of 0.0625 s. After 8 of them red is halfway between 1 and
    // 0.1, at 0.55; after 16 the colour must equal Top exactly, with no rounding left over.
    StepFrames(8); // half a second
    EXPECT_NEAR(Shown(copy).r, (1 + Top.r) / 2, 1e-5);
    StepFrames(8);
    EXPECT_EQ(Shown(copy), Top);

    image->SetColor(Color::White());
    // With the time scale at 0 no game time passes, so a fade that waited for elapsed time would
    // never end. A fade of 0 still waits for the end of the frame, which is why the image is white
    // right after the call.
    Engine::Time::SetTimeScale(0);
    copy.CopyColorFade(0);
    EXPECT_EQ(Shown(copy), Color::White());
    StepFrames(1);
    EXPECT_EQ(Shown(copy), Top);
}

TEST_F(ColorCopyTest, ASpriteRendererTakesTheColourAndFadesToIt) {
    // A plain object with a sprite and no image, so the copy has to bind to the sprite renderer.
    auto* object = Engine::GameObject::Create("Ball");
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    auto* copy = object->AddComponent<ColorCopy>();
    copy->SetGroup(ColorCopy::ColorGroup::FrameBottom);
    StepFrames(1);
    EXPECT_EQ(sprite->Color(), Bottom);

    sprite->SetColor(Top);
    copy->CopyColorFade(0.25f);
    // Two frames are 0.125 s, half of the 0.25 s fade, and the fade starts from the colour the
    // sprite has when it is called.
    StepFrames(2);
    EXPECT_EQ(sprite->Color(), Color::Lerp(Top, Bottom, 0.5f));
}

TEST_F(ColorCopyTest, FailuresAreNamed) {
    auto* bare = Engine::GameObject::Create("Bare");
    // The binding looks for a graphic when it is made, so an object without one fails there and
    // not at the first colour change.
    EXPECT_THROW(ColorCopy::GraphicBinding{*bare}, Engine::MissingComponentException);

    ColorCopy& copy = NewCopy(ColorCopy::ColorGroup::FrameTop);
    // Losing the graphic later is handled differently: ApplyColor reports it in the log and does
    // not throw.
    Engine::Object::DestroyImmediate(copy.GetComponent<Engine::Image>());
    // The message is read from the captured console output, so logging to the console must be on
    // before ApplyColor runs.
    Kestro::Skyrondel::Utility::Logging::Log::UseConsoleLogger(true);
    {
        TestSupport::ConsoleCapture console;
        copy.ApplyColor();
        EXPECT_NE((console.Out() + console.Err()).find("Renderer was destroyed"), std::string::npos);
    }

    Engine::StaticReset::ResetAll(); // no palette is current
    ColorCopy& gold = NewCopy(ColorCopy::ColorGroup::Gold);
    EXPECT_EQ(gold.GetColor(), Color(1, 1, 0, 1));
    // Gold needs no palette, so it worked above. Choosing a palette group without a palette is
    // accepted, and the failure comes when the colour is asked for.
    gold.SetGroup(ColorCopy::ColorGroup::FrameTop);
    EXPECT_THROW(gold.GetColor(), Engine::InvalidOperationException);
}

// A text on a background graphic: the text's object is a child of the background's.
TextColorCorrection& NewLabel(Color background) {
    auto* back = Engine::GameObject::Create("Back", Engine::GameObject::TransformKind::Rect);
    back->AddComponent<Engine::Image>()->SetColor(background);
    auto* label = Engine::GameObject::Create("Label", Engine::GameObject::TransformKind::Rect);
    // The parent is set before the correction is added, because the correction takes its
    // background from there and the tests read the text's colour without stepping a frame.
    label->SetParent(back, false);
    label->AddComponent<Engine::Text>();
    return *label->AddComponent<TextColorCorrection>();
}

TEST(TextColorCorrectionTest, MidGreyTakesTheDarkColourAndRedTheLight) {
    // A grey of 0.5 counts as a light background and gets black. Full red counts as dark and gets
    // white, though one of its channels is at the maximum.
    EXPECT_EQ(NewLabel(Color(0.5f, 0.5f, 0.5f, 1)).Text()->Color(), Color::Black());
    EXPECT_EQ(NewLabel(Color(1, 0, 0, 1)).Text()->Color(), Color::White());
}

TEST(TextColorCorrectionTest, PaletteChangesAfterDestructionReachNoCopyOrText) {
    auto palette = std::make_shared<ColorGroup>(0, Top, Bottom, std::vector<Color>{First});
    palette->BecomeActive();
    TextColorCorrection& label = NewLabel(Color::Black());
    Engine::GameObject* back = label.GetGameObject()->Parent();
    back->AddComponent<ColorCopy>();
    // Destroying the background takes its child label along, so label must not be used after this
    // line. The copy and the correction both have to stop listening to the palette as they go.
    Engine::Object::DestroyImmediate(back);
    palette->BecomeActive(); // a listener left behind would reach freed components

}

} // namespace
