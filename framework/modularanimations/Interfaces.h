#pragma once
// The exchangeable parts of a modular animation: where time comes from (and what the
// routine yields between steps), how time becomes a phase, what a phase or a passed time
// does to the target, and how long it runs.
#include "engine/routines/YieldInstruction.h"

namespace Kestro::Skyrondel::Utility::ModularAnimations::Interfaces {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual float GetTime() = 0;
    virtual Engine::YieldValue GetYield() = 0;
};

class IPhaseProvider {
public:
    virtual ~IPhaseProvider() = default;
    virtual float GetPhase(float time) = 0;
};

template <class T>
class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual void SetTarget(T& target) = 0;
};

// Sets the target to its state at a phase.
template <class T>
class IAbsoluteAnimator : public IAnimator<T> {
public:
    virtual void Evaluate(float phase) = 0;
};

// Advances the target by the time passed since the last step.
template <class T>
class IContinuousAnimator : public IAnimator<T> {
public:
    virtual void Evaluate(float passedTime) = 0;
};

// A part that holds something to let go of when its animation is disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IContinuationProvider {
public:
    virtual ~IContinuationProvider() = default;
    virtual bool CanContinue() = 0;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations::Interfaces
