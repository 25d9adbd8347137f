/*
 * Turns an accumulating timer into a curve-shaped number and hands it to the derived class's
 * Sample. Awake may move the timer into the first run; after that each Update computes the value,
 * passes it to Sample, advances the timer and then tests that same value for the end of the run.
 * CurrentTimer and AnimationFinished carry the state between frames, and Reset clears both.
 */
#include "framework/materialanimations/BaseAnimator.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/time/Time.h"

#include <cmath>
#include <limits>
#include <string>

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::AnimationType, "Kestro.Packages.MaterialAnimations.AnimationType",
               Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::AnimationType;
    type.Value("Loop", AnimationType::Loop).Value("Ping", AnimationType::Ping).Value("Once", AnimationType::Once);
}

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::BaseAnimator, "Kestro.Packages.MaterialAnimations.BaseAnimator",
               Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::BaseAnimator;
    type.Base<Engine::Behaviour>()
        .Field("Curve", &BaseAnimator::Curve)
        .Field("Duration", &BaseAnimator::Duration)
        .Field("Value", &BaseAnimator::Value)
        .Field("StartRandom", &BaseAnimator::StartRandom)
        .Field("TypeOfAnimation", &BaseAnimator::TypeOfAnimation)
        .Field("CurrentTimer", &BaseAnimator::CurrentTimer)
        .Field("AnimationFinished", &BaseAnimator::AnimationFinished)
        .Field("PlayInverse", &BaseAnimator::PlayInverse)
        .InstanceEvent("EventAnimationFinished", &BaseAnimator::OnAnimationFinished);
}

namespace Kestro::Packages::MaterialAnimations {

void BaseAnimator::Awake() {
    Behaviour::Awake();
    if (!StartRandom) return;
    // [0, 1): a draw that rounds up to 1 as a float stays inside the first run.
    const float draw = std::fmin(static_cast<float>(Engine::Random::Looks().NextDouble()), std::nextafter(1.0f, 0.0f));
    CurrentTimer = Duration * draw;
}

float BaseAnimator::GetSample(float) {
    const float d = Duration;
    // No positive float is smaller than denorm_min, so this catches exactly a zero Duration and
    // keeps the divisions below from dividing by zero. The returned 0 bypasses both Curve and
    // PlayInverse.
    if (std::fabs(d) < std::numeric_limits<float>::denorm_min()) return 0;
    float t = 0;
    switch (TypeOfAnimation) {
    // The timer is not wrapped here and keeps growing, so the clamp is what holds t at 1 after the
    // run.
    case AnimationType::Once: t = std::fmin(std::fmax(CurrentTimer / d, 0.0f), 1.0f); break;
    case AnimationType::Ping:
        // A cycle is one run up and one back: with Duration 2, a timer of 5 wraps to 1 and gives
        // 0.5 on the way up, while 3 gives 1 - (3 - 2) / 2 = 0.5 on the way down.
        CurrentTimer = std::fmod(CurrentTimer, 2 * d);
        t = CurrentTimer < d ? CurrentTimer / d : 1 - (CurrentTimer - d) / d;
        break;
    case AnimationType::Loop:
        CurrentTimer = std::fmod(CurrentTimer, d);
        t = CurrentTimer / d;
        break;
    default:
        throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "TypeOfAnimation",
                                                  std::to_string(static_cast<std::int32_t>(TypeOfAnimation)));
    }
    return Curve.Evaluate(PlayInverse ? 1 - t : t);
}

void BaseAnimator::Update() {
    const float s = GetSample(CurrentTimer);
    Sample(s);
    CurrentTimer += Engine::Time::DeltaTime();
    // The end of an inverse run is 0: its start, at 1, is no end.
    const bool atEnd = PlayInverse ? s <= 0 : s >= 1;
    if (atEnd && !AnimationFinished) {
        // Set before the event is raised, so a handler that calls Reset leaves the flag cleared
        // and the next run can raise the event again.
        AnimationFinished = true;
        EventAnimationFinished.Raise();
    }
}

void BaseAnimator::Reset() {
    CurrentTimer = 0;
    AnimationFinished = false;
}

} // namespace Kestro::Packages::MaterialAnimations
