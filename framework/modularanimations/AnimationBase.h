#pragma once
// A modular animation: a time provider, a phase provider, one animator (absolute: the
// target follows the phase; continuous: it advances by the time passed) and optionally a
// continuation provider. Animate gives a routine that steps once per time-provider yield
// (end of frame) while its condition holds. It refuses to start while running; a routine
// that ends, or that its host drops, clears IsRunning.
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "framework/modularanimations/Interfaces.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kestro::Skyrondel::Utility::ModularAnimations {

template <class T>
class AnimationBase : public std::enable_shared_from_this<AnimationBase<T>> {
public:
    using TimeProvider = std::shared_ptr<Interfaces::ITimeProvider>;
    using PhaseProvider = std::shared_ptr<Interfaces::IPhaseProvider>;
    using ContinuationProvider = std::shared_ptr<Interfaces::IContinuationProvider>;

    AnimationBase(TimeProvider time, PhaseProvider phase, std::shared_ptr<Interfaces::IAbsoluteAnimator<T>> animator,
                  ContinuationProvider continuation = nullptr)
        : timeProvider(std::move(time)), phaseProvider(std::move(phase)), absoluteAnimator(std::move(animator)),
          continuationProvider(std::move(continuation)) {}
    AnimationBase(TimeProvider time, PhaseProvider phase, std::shared_ptr<Interfaces::IContinuousAnimator<T>> animator,
                  ContinuationProvider continuation = nullptr)
        : timeProvider(std::move(time)), phaseProvider(std::move(phase)), continuousAnimator(std::move(animator)),
          continuationProvider(std::move(continuation)) {}

    bool IsRunning() const { return running; }
    bool IsAbsoluteAnimation() const { return absoluteAnimator != nullptr; }

    // Level time since the last start; InvalidOperationException before the first one.
    float PassedTime() const {
        if (!startTime) throw Engine::InvalidOperationException("Animation hasn't started yet");
        return Engine::Time::TimeSinceLevelLoad() - *startTime;
    }

    // While the continuation provider lets it; Exception without one.
    std::shared_ptr<Engine::IRoutine> Animate(T& target) {
        ContinuationProvider continuation = continuationProvider;
        if (!continuation) throw Engine::Exception();
        return Animate(target, [continuation] { return continuation->CanContinue(); });
    }
    // While less than `time` seconds of level time have passed since the start.
    std::shared_ptr<Engine::IRoutine> Animate(T& target, float time) {
        std::weak_ptr<AnimationBase> self = this->shared_from_this();
        return Animate(target, [self, time] {
            auto animation = self.lock();
            return animation && animation->PassedTime() < time;
        });
    }
    // InvalidOperationException "Animation is already running" while running.
    std::shared_ptr<Engine::IRoutine> Animate(T& target, std::function<bool()> condition) {
        if (running) throw Engine::InvalidOperationException("Animation is already running");
        return std::make_shared<Engine::Routine>(Run(this->shared_from_this(), &target, std::move(condition)));
    }

    // Lets go of the providers and the animator (not the continuation provider).
    void Dispose() {
        timeProvider.reset();
        phaseProvider.reset();
        absoluteAnimator.reset();
        continuousAnimator.reset();
    }

private:
    // Clears the running flag when the routine's frame goes, however it ends.
    struct RunningScope {
        AnimationBase& animation;
        ~RunningScope() { animation.running = false; }
    };

    static Engine::Routine Run(std::shared_ptr<AnimationBase> self, Engine::Ref<T> target, std::function<bool()> condition) {
        self->running = true;
        RunningScope scope{*self};
        self->startTime = Engine::Time::TimeSinceLevelLoad();
        T* subject = target.Get();
        if (!subject) throw Engine::NullReferenceException();
        if (self->absoluteAnimator) self->absoluteAnimator->SetTarget(*subject);
        else self->continuousAnimator->SetTarget(*subject);
        float lastTime = 0;
        while (condition()) {
            float time = self->timeProvider->GetTime();
            if (self->absoluteAnimator) {
                self->absoluteAnimator->Evaluate(self->phaseProvider->GetPhase(time));
            } else {
                self->continuousAnimator->Evaluate(time - lastTime);
                lastTime = time;
            }
            co_yield self->timeProvider->GetYield();
        }
    }

    TimeProvider timeProvider;
    PhaseProvider phaseProvider;
    std::shared_ptr<Interfaces::IAbsoluteAnimator<T>> absoluteAnimator;
    std::shared_ptr<Interfaces::IContinuousAnimator<T>> continuousAnimator;
    ContinuationProvider continuationProvider;
    std::optional<float> startTime;
    bool running = false;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations
