/*
 * Feeds FPSDisplay frames of known length and compares the text it writes to the label on the same
 * object. Samples go into a ring of sampleFrames slots. The frame that fills the last slot still
 * shows the waiting text, and the average appears from the next frame on, so a display with one
 * sample needs two steps before it shows a rate. A changed sample count restarts the samples, as
 * do a log write and a scene load where the display is set to do so.
 */
#include "framework/debugging/FPSDisplay.h"
#include "framework/debugging/RoundedText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Kestro::Skyrondel::Utility::Debugging::FPSDisplay;
using Kestro::Skyrondel::Utility::Debugging::RoundedText;

TEST(RoundedText, HalvesRoundAwayFromZero) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 0.25 and 0.5 are exact in binary and so true halves; rounding halves to even, as printf
    // commonly does, would give 0.2 and 0. 99.96 gains a digit when it rounds up.
    for (const Case& c : {Case{0.25f, 1, "0.3"}, Case{-0.25f, 1, "-0.3"}, Case{59.5f, 0, "60"}, Case{5, 0, "5"},
                          Case{1000.0f / 30, 0, "33"}, Case{30.000002f, 1, "30.0"}, Case{99.96f, 1, "100.0"},
                          Case{0.04f, 1, "0.0"}, Case{0.5f, 0, "1"}, Case{123456.7f, 0, "123457"},
                          Case{std::numeric_limits<float>::infinity(), 0, "Infinity"}})
        EXPECT_EQ(RoundedText(c.value, c.decimals), c.text) << c.value;
}

struct Display {
    std::shared_ptr<FPSDisplay> fps = std::make_shared<FPSDisplay>();
    Engine::Text* label;

    explicit Display(int sampleFrames, std::vector<FPSDisplay::FPSSpan> spans = {}, bool clearOnSceneChange = false) {
        auto* object = Engine::GameObject::Create("FPS", Engine::GameObject::TransformKind::Rect);
        label = object->AddComponent<Engine::Text>();
        // The fields are set before the component is attached, because attaching already acts on
        // them: it raises a sampleFrames of 0 to 1 and, if asked, subscribes to scene loads.
        fps->sampleFrames = sampleFrames;
        fps->displaySpans = std::move(spans);
        fps->clearSamplesOnSceneChange = clearOnSceneChange;
        object->AddComponent(fps);
    }
    const std::string& Shown() const { return label->GetText(); }
};

FPSDisplay::FPSSpan Span(float from, float to, Engine::Color32 color, bool log = false) {
    FPSDisplay::FPSSpan span;
    span.fpsRange = {from, to};
    span.displayColor = color;
    span.log = log;
    return span;
}

TEST(FPSDisplay, AveragesTheLastFramesOnceItHasThemAll) {
    Engine::Time::SetTimeScale(0.5f); // the samples are real frame times
    Display display(3);
    for (float ms : {10.0f, 20.0f, 30.0f}) {
        Engine::Runtime::Step(ms / 1000);
        EXPECT_EQ(display.Shown(), "calculating FPS...");
    }
    Engine::Runtime::Step(0.04f);
    // The fourth sample replaces the 10 ms one: (40 + 20 + 30) / 3 = 30 ms, and 1000 / 30 rounds
    // to 33. Scaled time would give 15 ms.
    EXPECT_EQ(display.Shown(), "<color=#000000>FPS: 33 (30.0ms)\n");
    EXPECT_EQ(display.fps->GetNextIndex(), 1) << "the newest sample took the oldest one's place";
    Engine::Time::SetTimeScale(1);
}

TEST(FPSDisplay, ALoggingSpanWritesTheSamplesAsAWarning) {
    Display display(3, {Span(0, 100, {0, 0, 0, 255}, true)});
    display.fps->clearSamplesOnLog = true;
    TestSupport::LogCapture log;
    for (float ms : {10.0f, 20.0f, 30.0f, 40.0f}) Engine::Runtime::Step(ms / 1000);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, Engine::ConsoleSeverity::Warning);
    // The samples are listed in slot order, not by age: 40 ms has taken the first slot.
    EXPECT_EQ(log.Lines()[0].message, "<color=#000000>FPS: 33 (30.0ms)\n0: 40.0ms 20.0ms 30.0ms ");
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(display.Shown(), "calculating FPS...") << "samples restart after the write";
}

TEST(FPSDisplay, TheFirstSpanHoldingTheRateColoursIt) {
    struct Case {
        float fps;
        const char* shown;
    };
    Display display(1, {Span(0, 30, {255, 0, 0, 255}), Span(40, 60, {0, 255, 0, 255}), Span(50, 70, {0, 0, 255, 255})});
    // 30 still belongs to the span ending at 30, 35 falls in the gap and gets black, and 59.5 lies
    // in two spans and takes the earlier one. The rate is padded to three places, which is why 5
    // has two spaces before it.
    for (const Case& c : {Case{30, "<color=#ff0000>FPS: 30 (1.0ms)\n"}, Case{35, "<color=#000000>FPS: 35 (1.0ms)\n"},
                          Case{59.5f, "<color=#00ff00>FPS: 60 (1.0ms)\n"}, Case{5, "<color=#ff0000>FPS:  5 (1.0ms)\n"},
                          Case{65, "<color=#0000ff>FPS: 65 (1.0ms)\n"}}) {
        display.fps->DisplayFPS(c.fps, 1);
        EXPECT_EQ(display.Shown(), c.shown) << c.fps;
    }
}

TEST(FPSDisplay, FramesWithoutTimeShowInfinity) {
    Display display(1);
    Engine::Runtime::Step(0);
    Engine::Runtime::Step(0);
    // An average of 0 ms makes the rate infinite, and the word is longer than three places, so no
    // space follows the colon.
    EXPECT_EQ(display.Shown(), "<color=#000000>FPS:Infinity (0.0ms)\n");
}

TEST(FPSDisplay, FewerThanOneSampleCountsAsOneWithAWarning) {
    TestSupport::LogCapture log;
    Display display(0);
    EXPECT_EQ(display.fps->sampleFrames, 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    Engine::Runtime::Step(0.02f);
    Engine::Runtime::Step(0.02f);
    EXPECT_EQ(display.Shown(), "<color=#000000>FPS: 50 (20.0ms)\n");
}

TEST(FPSDisplay, AChangedSampleCountResizesAndRestartsTheSamples) {
    Display display(2);
    for (int sampleFrames : {2, 64, 0}) {
        display.fps->sampleFrames = sampleFrames;
        Engine::Runtime::Step(0.02f);
        EXPECT_EQ(display.Shown(), "calculating FPS...") << sampleFrames;
        // With the frame above this makes 70, more than the largest count of 64, so the ring fills
        // for each count.
        for (int frame = 1; frame < 70; ++frame) Engine::Runtime::Step(0.02f);
        EXPECT_EQ(display.Shown(), "<color=#000000>FPS: 50 (20.0ms)\n") << sampleFrames;
    }
    EXPECT_EQ(display.fps->sampleFrames, 1) << "fewer than one counts as one";
}

TEST(FPSDisplay, SceneLoadsRestartTheSamplesUntilTheDisplayIsDestroyed) {
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    const std::size_t listeners = Engine::SceneManager::SceneLoaded().Count();
    Display display(1, {}, true);
    EXPECT_EQ(Engine::SceneManager::SceneLoaded().Count(), listeners + 1);
    Engine::Object::DontDestroyOnLoad(display.label->GetGameObject());
    Engine::Runtime::Step(0.02f);
    Engine::Runtime::Step(0.02f);
    EXPECT_NE(display.Shown(), "calculating FPS...");
    Engine::SceneManager::LoadScene("Empty");
    Engine::Runtime::Step(0.02f);
    // With a single sample, the old rate would be followed by a new one here if the load had not
    // cleared the samples.
    EXPECT_EQ(display.Shown(), "calculating FPS...") << "the load came before the frame's update";

    Engine::Object::Destroy(display.label->GetGameObject());
    Engine::Runtime::Step(0.02f);
    // display.fps still holds the component, so the unsubscribing must come with the engine's
    // destruction of the object, not with the C++ destructor.
    EXPECT_EQ(Engine::SceneManager::SceneLoaded().Count(), listeners) << "destruction unsubscribes";
    Engine::SceneManager::LoadScene("Empty");
    Engine::Runtime::Step(0.02f);
}

} // namespace
