#pragma once
// How time becomes a phase. The linear and eased phases run from 0 to 1 over their run
// time (1 at once for a run time of 0 or less); the ping-pong phase rises and falls
// between 0 and 1 (0 for a ping-pong time of 0 or less); the sine phase swings -1..1.
#include "framework/animations/Easings.h"
#include "framework/modularanimations/Interfaces.h"

namespace Kestro::Skyrondel::Utility::ModularAnimations::PhaseProviders {

class LinearPhaseProvider : public Interfaces::IPhaseProvider {
public:
    explicit LinearPhaseProvider(float runTime) : runTime(runTime) {}
    float GetPhase(float time) override;

private:
    float runTime;
};

class EasingPhaseProvider : public Interfaces::IPhaseProvider {
public:
    // ArgumentOutOfRangeException for "easing" outside None, In, Out, InOut.
    EasingPhaseProvider(::Easing easing, ::EasingTypes easingType, float runTime);
    float GetPhase(float time) override;

private:
    float runTime;
    ::Easing easing;
    ::EasingTypes easingType;
};

class PingPongPhaseProvider : public Interfaces::IPhaseProvider {
public:
    explicit PingPongPhaseProvider(float pingPongTime) : pingPongTime(pingPongTime) {}
    float GetPhase(float time) override;

private:
    float pingPongTime;
};

// sin(2 pi frequency time).
class SinPhaseProvider : public Interfaces::IPhaseProvider {
public:
    explicit SinPhaseProvider(float frequency) : frequency(frequency) {}
    float GetPhase(float time) override;

private:
    float frequency;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations::PhaseProviders
