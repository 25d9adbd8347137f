#pragma once
// A tween that swings its target by a phase: a triangle wave 0 -> 1 -> 0 over AnimationTime
// each way, or with AllowFullReverse a sine of period 2 * AnimationTime (-1..1). It counts
// scaled time and steps at the end of each frame. The run time is never reset, so a
// second run resumes the wave; with Loop it runs until its host stops it (End never runs).
// Easing, pause, abort and the callbacks do not apply to it.
#include "engine/math/Mathf.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "framework/animations/AnimationData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace Kestro::Skyrondel::Utility::Animations {

template <class T>
class LoopingAnimation : public AnimationDataOf<T> {
public:
    enum class LoopPhase : std::int32_t { Undefined = 0, Increase = 1, Decrease = 2 };

    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float Phase() const { return phase; }
    void SetPhase(float value) { phase = value; }
    bool AllowFullReverse() const { return allowFullReverse; }
    void SetAllowFullReverse(bool value) { allowFullReverse = value; }

    std::shared_ptr<Engine::IRoutine> Animate(Engine::Object* target) override {
        auto self = std::static_pointer_cast<LoopingAnimation>(this->shared_from_this());
        return Engine::ShareRoutine(Steps(std::move(self), target));
    }

    bool CanContinue() const override { return loop || this->Runtime() < this->TotalAnimationTime(); }

    // The phase at Runtime - offset. A duration of 0 or less has no wave: the phase is 0.
    float GetPhaseValue(float offset) const {
        float length = this->AnimationTime();
        if (!(length > 0)) return 0;
        float t = this->Runtime() - offset;
        constexpr float Pi = 3.1415927f;
        if (allowFullReverse) return std::sin(1 / length * Pi * t);
        return Engine::Mathf::PingPong(t, length) / length;
    }

    // Compares the phase with the phase a smallest float later; the two never differ, so
    // the answer is Undefined.
    LoopPhase GetPathDerivative() const {
        float later = GetPhaseValue(-std::numeric_limits<float>::denorm_min());
        if (phase < later) return LoopPhase::Decrease;
        if (phase > later) return LoopPhase::Increase;
        return LoopPhase::Undefined;
    }

    virtual void IncreaseStep() {}
    virtual void DecreaseStep() {}

private:
    static Engine::Routine Steps(std::shared_ptr<LoopingAnimation> tween, Engine::Ref<Engine::Object> target) {
        tween->SetTarget(target.Get());
        tween->Start();
        while (tween->CanContinue()) {
            co_yield Engine::WaitForEndOfFrame{};
            tween->SetRuntime(tween->Runtime() + Engine::Time::DeltaTime());
            tween->phase = tween->GetPhaseValue(0);
            tween->Update();
        }
        tween->End();
    }

    bool loop = false;
    float phase = 0;
    bool allowFullReverse = false;
};

} // namespace Kestro::Skyrondel::Utility::Animations
