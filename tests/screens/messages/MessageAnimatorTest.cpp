// The letters of a praise message: parts, timing, sizes, colours, the arc and SetText.
#include "screens/messages/MessageFixture.h"

#include "screens/messages/MessageLayout.h"

#include <cmath>

namespace {

using namespace MessageTesting;
namespace Layout = Kestro::Skyrondel::UI::Messages::MessageLayout;
using TestSupport::StepFrames;

// Only a sprite tag stays whole, even one without a number; other markup such as <b> falls apart
// into single characters. Splitting goes by code point and not by byte, so the two UTF-8 bytes of
// ö remain one letter. An empty text has no parts.
TEST(MessageLayout, SplitsSpriteTagsAndCodePointsIntoParts) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"<sprite=0><sprite=0><sprite=0>", {"<sprite=0>", "<sprite=0>", "<sprite=0>"}},
        {"ab<sprite=1>c", {"a", "b", "<sprite=1>", "c"}},
        {"<sprite=>x", {"<sprite=>", "x"}},
        {"", {}},
        {"Schön!", {"S", "c", "h", "ö", "n", "!"}},
        {"<b>", {"<", "b", ">"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Layout::FindParts(c.text), c.parts) << c.text;
}

// A letter waits its index times the delay, then runs from 0 to 1 over the scale time and is held
// at both ends. Letter 1 at 0.25 s has run 0.15 of 1.5 s, which is 0.1. With a scale time of zero
// or less there is nothing to divide by, so a letter jumps from 0 to 1 once its delay has passed.
TEST(MessageLayout, DelaysEachLetterAndHoldsTheEnd) {
    // animationTime 2, letterDelay 0.1, five letters: a scale time of 1.5 s.
    struct Case {
        float runTime;
        int index;
        float scaleTime;
        float expected;
    };
    const Case cases[] = {
        {0.1f, 1, 1.5f, 0},     {0.25f, 1, 1.5f, 0.1f}, {0.4f, 4, 1.5f, 0},  {1.9f, 4, 1.5f, 1},
        {1.6f, 0, 1.5f, 1},     {0.05f, 0, 0, 1},       {0.05f, 1, 0, 0},    {0.05f, 1, -0.3f, 0},
        {0.2f, 1, -0.3f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Layout::LetterTime(c.runTime, 0.1f, c.index, c.scaleTime), c.expected, 1e-5)
            << c.runTime << " letter " << c.index << " scale " << c.scaleTime;
}

// Widths become degrees of the circle, and the whole row is centred on 0 with the first letter on
// the positive side. Two letters of 0.5 on a circumference of 12.57 take 14.32 degrees each, so
// their centres lie at 7.16 and -7.16.
TEST(MessageLayout, CentresEachLetterInItsShareOfTheArc) {
    const float circumference = 2 * 6.2831855f; // radius 2
    const std::vector<float> two = Layout::ArcAngles({0.5f, 0.5f}, circumference);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], 7.16f, 0.01f);
    EXPECT_NEAR(two[1], -7.16f, 0.01f);
    // The row is 2 wide and covers 57.3 degrees, from 28.65 down to -28.65. The first letter takes
    // the upper half, so its centre is 14.32, and the other two share the lower half.
    const std::vector<float> uneven = Layout::ArcAngles({1, 0.5f, 0.5f}, circumference);
    ASSERT_EQ(uneven.size(), 3u);
    EXPECT_NEAR(uneven[0], 14.32f, 0.01f);
    EXPECT_NEAR(uneven[1], -7.16f, 0.01f);
    EXPECT_NEAR(uneven[2], -21.49f, 0.01f);
    EXPECT_EQ(Layout::ArcAngles({0.3f}, circumference), std::vector<float>{0});
    EXPECT_EQ(Layout::ArcAngles({0.3f}, 0), std::vector<float>{0}); // a message at its own centre
}

TEST_F(MessageTest, InitialisationMakesInvisibleLettersWithTheMessagesTextSettings) {
    MessageAnimator& message = MakeMessage("Hi!");
    EXPECT_EQ(message.GetGameObject()->Name(), "Message (Hi!)");
    EXPECT_FALSE(message.Template()->Enabled());
    // The radius is the distance from the message to the rotation centre that MakeMessage puts 2
    // below it.
    EXPECT_NEAR(message.Radius(), 2, 1e-5);
    ASSERT_EQ(message.Letters().size(), 3u);
    const char* names[] = {"H", "i", "!"};
    for (std::size_t i = 0; i < 3; ++i) {
        const LetterAnimator& letter = *message.Letters()[i];
        EXPECT_EQ(letter.GetGameObject()->Name(), names[i]);
        ASSERT_EQ(letter.Texts().size(), 2u);
        // The letter template sets neither alignment nor wrapping, so these values must come from
        // the message's own text. The letters are hidden by their size of 0, not by being
        // disabled.
        for (const auto& text : letter.Texts()) {
            EXPECT_EQ(text->GetText(), names[i]);
            EXPECT_EQ(text->FontSize(), 0);
            EXPECT_TRUE(text->Enabled());
            EXPECT_EQ(text->Alignment(), Engine::TextAnchor::MiddleCenter);
            EXPECT_FALSE(text->Wrap());
        }
        EXPECT_EQ(letter.Outline()->Font(), Engine::FontFace::BoldOutline);
        EXPECT_EQ(letter.Foreground()->Font(), Engine::FontFace::Regular);
    }
}

// The delay of 0.125 and the frame time are exact in binary, which lets the sizes be compared for
// equality.
TEST_F(MessageTest, LettersGrowOneAfterAnotherAndTheMessageHidesAtItsTime) {
    // Frames of 1/16 s; letter i starts at i/8 s and takes 2 - 5/8 = 1.375 s to grow.
    MessageAnimator& message = MakeMessage("ABCDE", 2, 0.125f);
    message.Display();
    EXPECT_TRUE(message.GetGameObject()->ActiveSelf());
    // Works out the size independently: the linear curve gives the letter's progress, which is
    // multiplied by the font size of 40 and rounded up. At frame 4 letter 1 has run 0.125 of 1.375
    // s, so 3.64 becomes 4.
    const auto expected = [](float run, int i) {
        const float t = std::clamp(run - 0.125f * static_cast<float>(i), 0.0f, 1.375f) / 1.375f;
        return std::ceil(40 * t);
    };
    // Frame 31 is at 1.9375 s, the last one before the animation time of 2 s. Frame 32 reaches it
    // and hides the message.
    for (int frame = 1; frame <= 31; ++frame) {
        StepFrames(1);
        const float run = 0.0625f * static_cast<float>(frame);
        for (int i = 0; i < 5; ++i) ASSERT_EQ(Size(message.Letters()[static_cast<std::size_t>(i)]), expected(run, i)) << frame << ' ' << i;
        ASSERT_TRUE(message.GetGameObject()->ActiveSelf()) << frame;
    }
    EXPECT_EQ(Size(message.Letters()[4]), 40); // ended at 1.875 s
    StepFrames(1);
    EXPECT_FALSE(message.GetGameObject()->ActiveSelf());

    // A message without letters still stays up for its full time.
    MessageAnimator& empty = MakeMessage("");
    EXPECT_TRUE(empty.Letters().empty());
    empty.Display();
    StepFrames(31);
    EXPECT_TRUE(empty.GetGameObject()->ActiveSelf());
    StepFrames(1);
    EXPECT_FALSE(empty.GetGameObject()->ActiveSelf());
}

TEST_F(MessageTest, SizesFollowTheCurveRoundedUpAndNeverBelowZero) {
    MessageAnimator& message = MakeMessage("A");
    LetterAnimator& letter = *message.Letters()[0];
    // The curves are replaced after initialisation and the letter follows them at once. 40 x 0.51
    // is 20.4, which rounds up to 21.
    message.scaleCurve = Engine::AnimationCurve::Constant(0, 1, 0.51f);
    letter.SetLetterSize(0.5f);
    EXPECT_EQ(letter.Outline()->FontSize(), 21);
    EXPECT_EQ(letter.Foreground()->FontSize(), 21);
    // 40 x -0.2 would be -8, and the size stops at 0 instead.
    message.scaleCurve = Engine::AnimationCurve::Constant(0, 1, -0.2f);
    letter.SetLetterSize(0.5f);
    EXPECT_EQ(letter.Foreground()->FontSize(), 0);
    // The rotation curve counts in full turns, so 0.25 is 90 degrees.
    message.rotationCurve = Engine::AnimationCurve::Constant(0, 1, 0.25f);
    letter.SetRotation(0.5f);
    EXPECT_NEAR(letter.GetTransform().LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(MessageTest, AnAnimationShorterThanItsDelaysShowsStartedLettersWhole) {
    MessageAnimator& message = MakeMessage("ABC", 0.25f, 0.125f); // 0.25 - 3 x 0.125 < 0
    message.Display();
    // At 0.0625 s only letter 0 has started, since letter 1 waits until 0.125 s.
    StepFrames(1);
    EXPECT_EQ(Size(message.Letters()[0]), 40);
    EXPECT_EQ(Size(message.Letters()[1]), 0);
    EXPECT_EQ(Size(message.Letters()[2]), 0);
    // A scale time below zero or letters without width must not put NaN or infinity into a
    // position, which the size checks would not reveal.
    for (const auto& letter : message.Letters()) EXPECT_TRUE(std::isfinite(letter->GetTransform().Position().x));
    StepFrames(3);
    EXPECT_FALSE(message.GetGameObject()->ActiveSelf());
}

// Letters at even places take colour 2 and those at odd places colour 5.
TEST_F(MessageTest, LettersAlternateTwoPaletteColoursAndFollowAPaletteChangeWhileHidden) {
    MessageAnimator& message = MakeMessage("ABC");
    const auto colourOf = [&](std::size_t i) { return message.Letters()[i]->Outline()->Color(); };
    EXPECT_EQ(colourOf(0), palette->GetColor(2));
    EXPECT_EQ(colourOf(1), palette->GetColor(5));
    EXPECT_EQ(colourOf(2), palette->GetColor(2));
    EXPECT_EQ(message.Letters()[1]->Foreground()->Color(), palette->GetColor(5));

    // This palette has another shade, so a letter that kept its old colour would fail the checks
    // below. The message stays hidden throughout, so it has to hear of the change while inactive.
    auto next = std::make_shared<ColorGroup>(1, Engine::Color::White(), Engine::Color::Black(), NumberedColours(1));
    next->BecomeActive();
    EXPECT_FALSE(message.GetGameObject()->ActiveSelf());
    EXPECT_EQ(colourOf(0), next->GetColor(2));
    EXPECT_EQ(colourOf(1), next->GetColor(5));
}

TEST_F(MessageTest, SetTextReusesAddsAndDestroysLetters) {
    MessageAnimator& message = MakeMessage("AB");
    // Keeping the reference shows that the letter object itself is reused and not merely replaced
    // by one with the same text.
    Engine::Ref<LetterAnimator> first = message.Letters()[0];
    message.SetText("XYZ");
    ASSERT_EQ(message.Letters().size(), 3u);
    EXPECT_EQ(message.Letters()[0].Get(), first.Get());
    // Names are given when the objects are created, and SetText leaves them as they were.
    EXPECT_EQ(first->GetGameObject()->Name(), "A");
    EXPECT_EQ(message.GetGameObject()->Name(), "Message (AB)");
    std::string texts;
    for (const auto& letter : message.Letters()) texts += letter->GetText();
    EXPECT_EQ(texts, "XYZ");
    EXPECT_EQ(Size(message.Letters()[2]), 0);
    EXPECT_EQ(message.Letters()[2]->Outline()->Color(), palette->GetColor(2));

    // The second letter becomes surplus when the text shrinks to one. It leaves the list at once,
    // but its object is only checked after a frame, when the reference must be empty.
    Engine::Ref<LetterAnimator> surplus = message.Letters()[1];
    message.SetText("Q");
    ASSERT_EQ(message.Letters().size(), 1u);
    EXPECT_EQ(message.Letters()[0].Get(), first.Get());
    StepFrames(1);
    EXPECT_FALSE(surplus);
    EXPECT_EQ(message.GetGameObject()->GetTransform().ChildCount(), 1u);
}

TEST_F(MessageTest, TheArcTiltsEachLetterAlongItAboutTheCentre) {
    MessageAnimator& message = MakeMessage("AB");
    message.letterSpacing = 0.5f; // empty glyphs at size 0: each letter is 0.5 wide
    // The spacing was changed after initialisation, so the letters have to be laid out again to
    // use it.
    message.LayOutLetters();
    for (std::size_t i = 0; i < 2; ++i) {
        const Engine::Vector3 at = message.Letters()[i]->GetTransform().Position();
        // Measures the angle from straight up, clockwise. It is negated below because a turn about
        // z counts the other way.
        const float angle = std::atan2(at.x, at.y + 2) * 360 / 6.2831855f; // from the centre (0, -2)
        EXPECT_NEAR(-angle, i == 0 ? 7.16f : -7.16f, 0.01f) << i;
        EXPECT_NEAR(std::hypot(at.x, at.y + 2), 2, 1e-4);
        float tilt = message.Letters()[i]->GetTransform().LocalEulerAngles().z;
        // Euler angles come back between 0 and 360, so a tilt of -7.16 reads as 352.84.
        if (tilt > 180) tilt -= 360;
        EXPECT_NEAR(tilt, i == 0 ? 7.16f : -7.16f, 0.01f);
    }
}

} // namespace
