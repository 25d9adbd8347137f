#pragma once
// A tween: one animation of one target, configured before it runs. Animate(target) gives
// the routine that runs it: Start on the first step, Update once per frame, and once the
// run time has passed the total time (or after Abort) a last Update and End. The run time
// counts real (unscaled) frame time, so tweens also run while the time scale is 0; a pause
// stops the updates, not the clock. The routine holds the tween, which drives one run at a
// time (run time and target live in the tween), so tweens are made with std::make_shared.
// An aborted tween stays aborted: every later run ends at its first step.
#include "engine/math/Rect.h"
#include "engine/routines/IRoutine.h"
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"
#include "framework/animations/Easings.h"

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>

namespace Engine {
class RectTransform;
}

namespace Kestro::Skyrondel::Utility::Animations {

class AnimationData : public std::enable_shared_from_this<AnimationData> {
public:
    using Callback = std::function<void()>;

    virtual ~AnimationData() = default;

    Engine::Object* Target() const { return target.Get(); }
    // Throws ArgumentNullException "Target is not allowed to be NULL" for an empty target.
    void SetTarget(Engine::Object* value);

    ::EasingTypes EasingType() const { return easingType; }
    void SetEasingType(::EasingTypes value) { easingType = value; }
    ::Easing Easing() const { return easing; }
    void SetEasing(::Easing value) { easing = value; }
    float AnimationTime() const { return animationTime; }
    void SetAnimationTime(float seconds) { animationTime = seconds; }
    float Runtime() const { return runtime; }
    void SetRuntime(float seconds) { runtime = seconds; }
    bool IsPaused() const { return paused; }

    void SetOnBeforeStartCallback(Callback callback) { onBeforeStart = std::move(callback); }
    void SetOnAfterStartCallback(Callback callback) { onAfterStart = std::move(callback); }
    void SetOnBeforeUpdateCallback(Callback callback) { onBeforeUpdate = std::move(callback); }
    void SetOnAfterUpdateCallback(Callback callback) { onAfterUpdate = std::move(callback); }
    void SetOnBeforeEndCallback(Callback callback) { onBeforeEnd = std::move(callback); }
    void SetOnAfterEndCallback(Callback callback) { onAfterEnd = std::move(callback); }
    const Callback& OnBeforeStartCallback() const { return onBeforeStart; }
    const Callback& OnAfterStartCallback() const { return onAfterStart; }
    const Callback& OnBeforeUpdateCallback() const { return onBeforeUpdate; }
    const Callback& OnAfterUpdateCallback() const { return onAfterUpdate; }
    const Callback& OnBeforeEndCallback() const { return onBeforeEnd; }
    const Callback& OnAfterEndCallback() const { return onAfterEnd; }

    // Runtime / AnimationTime, not clamped.
    float Time01() const { return runtime / animationTime; }
    // The eased Time01 (0..1 for a direction, clamped by the curve); Time01 itself for None
    // and for any value outside the list.
    float Progress() const;
    bool HasFinished() const { return !CanContinue(); }

    void Abort() { aborted = true; }
    bool IsAborted() const { return aborted; }
    void Pause() { paused = true; }
    void Unpause() { paused = false; }

    virtual const std::type_info& TargetType() const = 0;
    virtual float TotalAnimationTime() const { return animationTime; }
    virtual bool RunInLateUpdate() const { return false; }
    virtual bool UseScaledTime() const { return false; }
    // The routine that runs this tween on the target; nothing runs before its first step.
    virtual std::shared_ptr<Engine::IRoutine> Animate(Engine::Object* target);
    virtual void Start() {}
    virtual void Update() {}
    virtual void End() {}
    virtual bool CanContinue() const { return runtime <= TotalAnimationTime(); }

    // The step with its callbacks around it: before, the step, after.
    void Start_internal();
    void Update_internal();
    void End_internal();

    // The world rectangle a rect transform covers: its bottom-left world corner, and its
    // size scaled by the world scale.
    static Engine::Rect GetWorldRect(const Engine::RectTransform& rect);

protected:
    [[noreturn]] static void ThrowMissingTarget();

private:
    Engine::Ref<Engine::Object> target;
    bool aborted = false;
    ::EasingTypes easingType = ::EasingTypes::Linear;
    ::Easing easing = ::Easing::None;
    float animationTime = 0;
    float runtime = 0;
    bool paused = false;
    Callback onBeforeStart, onAfterStart, onBeforeUpdate, onAfterUpdate, onBeforeEnd, onAfterEnd;
};

// A tween of targets of type T (a transform, a rect transform, a graphic, a scene object).
template <class T>
class AnimationDataOf : public AnimationData {
public:
    using TargetKind = T;

    const std::type_info& TargetType() const override { return typeid(T); }
    // The target when it is a T, else null.
    T* TTarget() const { return dynamic_cast<T*>(Target()); }
    void SetTTarget(T* value) { SetTarget(value); }
    // The target as a T; NullReferenceException when it is gone or of another kind.
    T& TargetOrThrow() const {
        if (T* typed = TTarget()) return *typed;
        ThrowMissingTarget();
    }
};

// A tween class with a known kind of target.
template <class A>
concept Tween = std::derived_from<A, AnimationData> && requires { typename A::TargetKind; };

} // namespace Kestro::Skyrondel::Utility::Animations
