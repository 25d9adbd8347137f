/*
 * Keeps recent frame times in milliseconds in a ring of sampleFrames slots and shows their average
 * as a coloured label. Update writes one slot per frame; until the ring has filled once it shows a
 * waiting text, then it passes the average to DisplayFPS, which picks a span and may call Log. The
 * samples, index and loggedFrames belong together and restart through ResetSamples.
 */
#include "framework/debugging/FPSDisplay.h"

#include "core/extensions/ColorExtension.h"
#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/debugging/RoundedText.h"

#include <fmt/format.h>

#include <numeric>

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Debugging::FPSDisplay::FPSSpan,
               "Kestro.Skyrondel.Utility.Debugging.FPSDisplay+FPSSpan", Engine::ModuleNames::Framework) {
    using Span = Kestro::Skyrondel::Utility::Debugging::FPSDisplay::FPSSpan;
    type.Struct().Field("fpsRange", &Span::fpsRange).Field("displayColor", &Span::displayColor).Field("log", &Span::log);
}

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Debugging::FPSDisplay, "Kestro.Skyrondel.Utility.Debugging.FPSDisplay",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Debugging::FPSDisplay;
    type.Base<Engine::Behaviour>()
        .Field("sampleFrames", &FPSDisplay::sampleFrames)
        .Field("clearSamplesOnSceneChange", &FPSDisplay::clearSamplesOnSceneChange)
        .Field("clearSamplesOnLog", &FPSDisplay::clearSamplesOnLog)
        .Field("displaySpans", &FPSDisplay::displaySpans);
}

namespace Kestro::Skyrondel::Utility::Debugging {

const FPSDisplay::FPSSpan& FPSDisplay::FPSSpan::Fallback() {
    // The colour text is made here, before the object becomes const, so copies of the fallback
    // already carry it.
    static const FPSSpan fallback = [] {
        FPSSpan span;
        span.HexColor();
        return span;
    }();
    return fallback;
}

const std::string& FPSDisplay::FPSSpan::HexColor() {
    if (hexColor.empty()) hexColor = Extensions::ColorExtension::GetHexCode(displayColor, false);
    return hexColor;
}

void FPSDisplay::Awake() {
    Behaviour::Awake();
    FitSamples();
    text = GetComponent<Engine::Text>();
    // The flag is read only here, so changing it later neither adds nor removes the subscription.
    // The handler checks its reference in case the component is gone.
    if (clearSamplesOnSceneChange)
        sceneLoadedToken = Engine::SceneManager::SceneLoaded().Add([self = Engine::Ref<FPSDisplay>(this)](Engine::Scene&) {
            if (self) self->ResetSamples();
        });
}

void FPSDisplay::OnEnable() {
    Behaviour::OnEnable();
    ResetSamples();
}

void FPSDisplay::OnDestroy() {
    if (sceneLoadedToken) Engine::SceneManager::SceneLoaded().Remove(*sceneLoadedToken);
    sceneLoadedToken.reset();
    Behaviour::OnDestroy();
}

void FPSDisplay::Update() {
    samples[static_cast<std::size_t>(GetNextIndex())] = Engine::Time::UnscaledDeltaTime() * 1000;
    // With sampleFrames 30 the first 30 updates only collect; the 31st overwrites slot 0 and shows
    // the first average. An average of 20 ms gives 50 fps.
    if (loggedFrames >= sampleFrames) {
        const float average = GetSampleAverage();
        DisplayFPS(1000 / average, average);
        return;
    }
    if (text) text->SetText("calculating FPS...");
    ++loggedFrames;
}

void FPSDisplay::FitSamples() {
    if (sampleFrames < 1) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning,
                                "FPSDisplay: sampleFrames " + std::to_string(sampleFrames) + " counts as 1", this);
        sampleFrames = 1;
    }
    if (samples.size() == static_cast<std::size_t>(sampleFrames)) return;
    samples.assign(static_cast<std::size_t>(sampleFrames), 0.0f);
    // A resized ring holds zeros, so the collecting phase must start over or they would pull the
    // average down.
    ResetSamples();
}

void FPSDisplay::ResetSamples() {
    // -1 makes the next GetNextIndex return 0.
    index = -1;
    loggedFrames = 0;
    std::fill(samples.begin(), samples.end(), 0.0f);
}

std::int32_t FPSDisplay::GetNextIndex() {
    FitSamples();
    index = (index + 1) % sampleFrames;
    return index;
}

float FPSDisplay::GetSampleAverage() const {
    return std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
}

void FPSDisplay::DisplayFPS(float fps, float ms) {
    FPSSpan* span = nullptr;
    // The first matching span wins, so the order of displaySpans decides where ranges overlap.
    for (auto& candidate : displaySpans)
        if (candidate.fpsRange.Contains(fps, true)) {
            span = &candidate;
            break;
        }
    // A copy, because HexColor is not const and the shared fallback is.
    FPSSpan fallback = FPSSpan::Fallback();
    if (!span) span = &fallback;
    // An average of 16.7 ms gives "FPS: 60 (16.7ms)": the fps is padded to three characters.
    builder += fmt::format("<color={}>FPS:{:>3} ({}ms)\n", span->HexColor(), RoundedText(fps, 0), RoundedText(ms, 1));
    if (text) text->SetText(builder);
    if (span->log) Log();
    // Cleared only after Log, which appends to the same text so that the console message begins
    // with the label line.
    builder.clear();
}

void FPSDisplay::Log() {
    // The index is the slot written last; the samples follow in slot order, not by age.
    builder += std::to_string(index) + ": ";
    for (float sample : samples) builder += RoundedText(sample, 1) + "ms ";
    Engine::Console::Report(Engine::ConsoleSeverity::Warning, builder, this);
    // Restarting the collection also delays the next console write until the ring is full again.
    if (clearSamplesOnLog) ResetSamples();
}

} // namespace Kestro::Skyrondel::Utility::Debugging
