#pragma once
// Animates one value every frame: a timer runs through Duration in a loop, back and forth,
// or once; the normalised time (reversed with PlayInverse) is shaped by Curve, and Sample
// writes the result. EventAnimationFinished is raised the first time the shaped value
// reaches its end (1, or 0 with PlayInverse), until Reset. The value written in a frame is
// the one at the timer before that frame's advance, which counts scaled game time.
// Unset in a scene, the curve rises linearly from 0 to 1 and a run lasts one second.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace Kestro::Packages::MaterialAnimations {

enum class AnimationType : std::int32_t { Loop = 0, Ping = 1, Once = 2 };

class BaseAnimator : public Engine::Behaviour {
public:
    // With StartRandom, the timer starts at a random point of the first run, drawn from the
    // engine's random source (so animators made together start apart, and a seed repeats).
    void Awake() override;
    void Update() override;

    // The shaped value at CurrentTimer (the argument is not used); wraps the timer for Loop
    // and Ping. 0 for a zero Duration. Throws ArgumentOutOfRangeException for another type.
    virtual float GetSample(float time);
    virtual void Sample(float sample) = 0;
    void Reset();

    Engine::Event<>& OnAnimationFinished() { return EventAnimationFinished; }

    Engine::AnimationCurve Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float Duration = 1;
    std::string Value;
    bool StartRandom = false;
    AnimationType TypeOfAnimation = AnimationType::Loop;
    float CurrentTimer = 0;
    bool AnimationFinished = false;
    bool PlayInverse = false;
    Engine::Event<> EventAnimationFinished;
};

} // namespace Kestro::Packages::MaterialAnimations
