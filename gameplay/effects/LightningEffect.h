#pragma once
// A jittering zigzag line between two points that fades out and then removes itself: the
// sparks around a charged ball and the bolt from one element to the next. Sits on an object
// with a line renderer; a tracked ball carries the line along with its flight.
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class LineRenderer;
}

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::Utility {

class LightningEffect : public Engine::Behaviour {
public:
    // The fade's duration and the default lifetime, in seconds.
    static constexpr float FADE_TIME = 0.66f;
    // Radius of every point's fresh jitter each frame.
    static constexpr float MOVEMENT_SEVERITY = 0.1f;

    // The fade always takes FADE_TIME; the line (destroyGo false) or its whole object
    // (destroyGo true) goes after fadeTime seconds, so a shorter life cuts the fade short.
    void Draw(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity, int waveCount, float fadeTime, bool destroyGo);
    void Draw(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity, int waveCount, bool destroyGo);
    void Track(PlayerManagement::BasePlayer& ball);
    float LineWidth() const;
    void SetLineWidth(float value);
    void StartFadeOut(float fadeTime);
    void Translate(Engine::Vector3 offset);
    // from, waveCount kinks evenly spaced along the segment and pushed sideways by up to
    // waveSeverity, then to.
    static std::vector<Engine::Vector3> GetCurvePoints(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity,
                                                       int waveCount);

    const std::vector<Engine::Vector3>& Points() const { return points; }
    Engine::LineRenderer* Line() const { return lineRenderer.Get(); }

    void Awake() override;
    void Update() override;

private:
    static Engine::Routine FadeOut(Engine::Ref<LightningEffect> self, float fadeTime);

    Engine::Ref<Engine::LineRenderer> lineRenderer;
    Engine::Ref<PlayerManagement::BasePlayer> player;
    std::vector<Engine::Vector3> points;
};

} // namespace Kestro::Skyrondel::Utility
