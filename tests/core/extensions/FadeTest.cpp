/*
 * Drives colour, alpha and font size changes over simulated frames and checks the value after each
 * step. Graphic fades start themselves and return a handle, while sprite fades and font size
 * changes return a routine that does nothing until StartRoutine gets it. The time scale is global
 * state, so the fixture restores it after each test. The two kinds also differ in how they treat a
 * duration of zero.
 */
#include "core/extensions/GraphicExtension.h"
#include "core/extensions/RichTextExtension.h"
#include "core/extensions/SpriteRendererExtension.h"

#include "support/EngineFixture.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {
using Engine::Color;
using Kestro::Skyrondel::Extensions::GraphicExtension;
using Kestro::Skyrondel::Extensions::RichTextExtension;

// The alpha is 0 here and 1 in Blue, so a fade between them has to blend all of red, blue and
// alpha to compare equal at the end.
constexpr Color Red{1, 0, 0, 0};
constexpr Color Blue{0, 0, 1, 1};

struct FadeTest : testing::Test {
    // Several tests set the scale to 0; left that way, it would stop game time for whatever test
    // runs next.
    ~FadeTest() override { Engine::Time::SetTimeScale(1); }
    Engine::Image* image = Engine::GameObject::Create("Fading")->AddComponent<Engine::Image>();
};

TEST_F(FadeTest, AGraphicFadeBlendsAtEachEndOfFrameOnRealTimeAndEndsExactly) {
    Engine::Time::SetTimeScale(0); // real time: the scale does not stop it
    GraphicExtension::Fade(*image, Red, Blue, 0.25f);
    EXPECT_EQ(image->Color(), Red);
    // Each value is elapsed time over 0.25: 0.1 gives 0.4 and 0.2 gives 0.8. The third step
    // reaches 0.3, which is clamped to 1, and the fourth shows that the colour then stays put.
    const float expectedBlue[] = {0.4f, 0.8f, 1.0f, 1.0f};
    for (float blue : expectedBlue) {
        Engine::Runtime::Step(0.1f);
        EXPECT_NEAR(image->Color().b, blue, 1e-5f);
        EXPECT_NEAR(image->Color().r, 1 - blue, 1e-5f);
    }
    EXPECT_EQ(image->Color(), Blue);
}

TEST_F(FadeTest, AGraphicFadeOfNoTimeKeepsTheStartColour) {
    for (float fadeTime : {0.0f, -1.0f}) {
        auto handle = GraphicExtension::Fade(*image, Red, Blue, fadeTime);
        TestSupport::StepFrames(2);
        EXPECT_EQ(image->Color(), Red) << fadeTime;
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(FadeTest, AlphaFormsKeepTheGraphicsOwnColour) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    GraphicExtension::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->Color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The start alpha is applied at once, before a frame has passed, and red, green and blue are
    // left alone.
    GraphicExtension::Fade(*image, 0.0f, 1.0f, 0.1f);
    EXPECT_EQ(image->Color(), (Color{0.2f, 0.4f, 0.6f, 0}));
    Engine::Runtime::Step(0.1f);
    EXPECT_EQ(image->Color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    // With one alpha given, it is the target, and the fade leaves from the current value, here the
    // 1 reached above.
    GraphicExtension::Fade(*image, 0.25f, 0.1f);
    Engine::Runtime::Step(0.1f);
    EXPECT_EQ(image->Color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(FadeTest, AFadeStopsWithItsGraphic) {
    auto handle = GraphicExtension::Fade(*image, Red, Blue, 1);
    Engine::Object::Destroy(image->GetGameObject());
    TestSupport::StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(FadeTest, ASpriteFadeStepsEachFrameAndEndsOnTheEndColourAtLeastAFrameLater) {
    using Kestro::Skyrondel::Extensions::SpriteRendererExtension;
    auto* renderer = Engine::GameObject::Create("Sprite")->AddComponent<Engine::SpriteRenderer>();
    struct Case {
        float fadeTime;
        std::vector<float> blueAfterEachFrame;
    };
    // A fade without time still needs one frame to arrive, so the zero and negative cases list a
    // single value, unlike the graphic fade, which stays on its start colour.
    const Case cases[] = {{0.25f, {0.4f, 0.8f, 1.0f}}, {0.0f, {1.0f}}, {-1.0f, {1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeTime);
        auto routine = SpriteRendererExtension::Fade(*renderer, Red, Blue, c.fadeTime);
        EXPECT_EQ(renderer->Color(), Color::White()) << "not started";
        // Starting runs the routine up to its first wait, which is why Red shows before a step is
        // made. The image merely hosts the routine; the renderer is what changes.
        auto handle = image->StartRoutine(std::move(routine));
        EXPECT_EQ(renderer->Color(), Red);
        for (float blue : c.blueAfterEachFrame) {
            EXPECT_TRUE(handle.IsRunning());
            Engine::Runtime::Step(0.1f);
            EXPECT_NEAR(renderer->Color().b, blue, 1e-5f);
        }
        EXPECT_EQ(renderer->Color(), Blue);
        EXPECT_FALSE(handle.IsRunning());
        // Back to white, so that the check before the next case's start can tell an untouched
        // renderer from a finished one.
        renderer->SetColor(Color::White());
    }
    SpriteRendererExtension::SetAlpha(*renderer, 0.5f);
    EXPECT_EQ(renderer->Color(), (Color{1, 1, 1, 0.5f}));
}

TEST_F(FadeTest, AFontSizeChangeRunsOnGameTimeFromTheSizeAtItsFirstStep) {
    auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    text->SetFontSize(10);
    auto routine = RichTextExtension::ChangeFontSize(*text, 20, 0.25f);
    text->SetFontSize(12); // not started yet: the change starts from here
    text->StartRoutine(std::move(routine));
    // The change spans 12 to 20, so a quarter of it adds 2 and gives 14. Starting from the size at
    // creation, 10, would give 12.5 instead.
    TestSupport::StepFrames(1); // a quarter of the time
    EXPECT_FLOAT_EQ(text->FontSize(), 14);
    // With the scale at 0, frames pass but no game time does, so the size must hold at 14 until
    // the scale is restored.
    Engine::Time::SetTimeScale(0);
    TestSupport::StepFrames(3);
    EXPECT_FLOAT_EQ(text->FontSize(), 14);
    Engine::Time::SetTimeScale(1);
    TestSupport::StepFrames(3);
    EXPECT_FLOAT_EQ(text->FontSize(), 20);
}

TEST_F(FadeTest, AFontSizeChangeOfNoTimeKeepsTheSize) {
    auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    text->SetFontSize(10);
    // Zero duration ends the change without applying the target size of 20.
    text->StartRoutine(RichTextExtension::ChangeFontSize(*text, 20, 0));
    TestSupport::StepFrames(2);
    EXPECT_FLOAT_EQ(text->FontSize(), 10);
}

} // namespace
