#pragma once
// An on-screen frames-per-second counter: it averages the last sampleFrames unscaled frame
// times and shows "FPS:<fps> (<ms>ms)" on the label of its own object, coloured by the
// first span whose range holds the fps (black without one). A span with `log` also writes
// the raw samples to the console as a warning. Samples restart at every enable, after every
// scene load with clearSamplesOnSceneChange, and after every console write with
// clearSamplesOnLog.
#include "core/math/Range.h"
#include "engine/base/Event.h"
#include "engine/render/Color32.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Debugging {

class FPSDisplay : public Engine::Behaviour {
public:
    class FPSSpan {
    public:
        // One span with the defaults: every fps outside the configured spans.
        static const FPSSpan& Fallback();
        // "#rrggbb" of displayColor, made once.
        const std::string& HexColor();

        Math::Range fpsRange;
        Engine::Color32 displayColor{0, 0, 0, 255};
        bool log = false;

    private:
        std::string hexColor;
    };

    // sampleFrames below 1 counts as 1, with a warning; a changed sampleFrames resizes and
    // restarts the samples at the next frame.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void ResetSamples();
    std::int32_t GetNextIndex();
    float GetSampleAverage() const;
    void DisplayFPS(float fps, float ms);
    void Log();

    std::int32_t sampleFrames = 30;
    bool clearSamplesOnSceneChange = false;
    bool clearSamplesOnLog = false;
    std::vector<FPSSpan> displaySpans;

private:
    void FitSamples();

    Engine::Ref<Engine::Text> text;
    std::vector<float> samples;
    std::int32_t index = -1;
    std::int32_t loggedFrames = 0;
    std::string builder;
    std::optional<Engine::EventToken> sceneLoadedToken;
};

} // namespace Kestro::Skyrondel::Utility::Debugging
