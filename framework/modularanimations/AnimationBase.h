#pragma once
// A modular animation: a time provider, a phase provider, one animator (absolute: the
// target follows the phase; continuous: it advances by the time passed) and optionally a
// continuation provider. Animate gives a routine that steps once per time-provider yield
// (end of frame) while its condition holds. It refuses to start while running; a routine
// that ends, or that its host drops, clears IsRunning. Dispose disposes the parts that are
// Interfaces::IDisposable; a running routine then ends at its next step, and the animation
// refuses to start again.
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
    // AnimateAbsolute or AnimateContinuous, by the animator it was built with.
    std::shared_ptr<Engine::IRoutine> Animate(T& target, std::function<bool()> condition) {
        if (IsAbsoluteAnimation()) return AnimateAbsolute(target, std::move(condition));
        return AnimateContinuous(target, std::move(condition));
    }
    // The routine that sets the target to the phase of each step. InvalidOperationException
    // while running, after Dispose, or without an absolute animator.
    std::shared_ptr<Engine::IRoutine> AnimateAbsolute(T& target, std::function<bool()> condition) {
        RefuseStart(IsAbsoluteAnimation(), "absolute");
        return Engine::ShareRoutine(Run(this->shared_from_this(), &target, std::move(condition)));
    }
    // The routine that advances the target by the time passed at each step.
    // InvalidOperationException while running, after Dispose, or without a continuous animator.
    std::shared_ptr<Engine::IRoutine> AnimateContinuous(T& target, std::function<bool()> condition) {
        RefuseStart(!IsAbsoluteAnimation(), "continuous");
        return Engine::ShareRoutine(Run(this->shared_from_this(), &target, std::move(condition)));
    }

    // Disposes the providers and the animator where they are disposable (not the
    // continuation provider), once.
    void Dispose() {
        if (disposed) return;
        disposed = true;
        DisposePart(timeProvider);
        DisposePart(phaseProvider);
        DisposePart(absoluteAnimator);
        DisposePart(continuousAnimator);
    }

private:
    void RefuseStart(bool kindMatches, const char* kind) const {
        if (disposed) throw Engine::InvalidOperationException("Animation was disposed");
        if (running) throw Engine::InvalidOperationException("Animation is already running");
        if (!kindMatches) throw Engine::InvalidOperationException(std::string("Animation is not ") + kind);
    }

    template <class Part>
    static void DisposePart(const std::shared_ptr<Part>& part) {
        if (auto* disposable = dynamic_cast<Interfaces::IDisposable*>(part.get())) disposable->Dispose();
    }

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
        while (!self->disposed && condition()) {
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
    bool disposed = false;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations
