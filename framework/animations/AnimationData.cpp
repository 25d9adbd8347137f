/*
 * Drives a tween from start to end as a coroutine. Animate wraps StepRoutine, which sets the
 * target and zeroes the clock, then alternates a yield, a clock advance and Update_internal until
 * the tween is aborted or CanContinue turns false. The _internal methods put the optional
 * callbacks around the virtual steps, and Progress gives a step its eased position on that clock.
 */
#include "framework/animations/AnimationData.h"

#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"

#include <string>

namespace Kestro::Skyrondel::Utility::Animations {
namespace {

void Call(const AnimationData::Callback& callback) {
    if (callback) callback();
}

Engine::Routine StepRoutine(std::shared_ptr<AnimationData> tween, Engine::Ref<Engine::Object> target) {
    // A target destroyed between Animate and the first step makes SetTarget throw here, before
    // Start.
    tween->SetTarget(target.Get());
    tween->SetRuntime(0);
    tween->Start_internal();
    while (!tween->IsAborted() && tween->CanContinue()) {
        if (tween->RunInLateUpdate()) co_yield Engine::WaitForEndOfFrame{};
        else co_yield nullptr;
        float delta = tween->UseScaledTime() ? Engine::Time::DeltaTime() : Engine::Time::UnscaledDeltaTime();
        tween->SetRuntime(tween->Runtime() + delta);
        if (!tween->IsPaused()) tween->Update_internal();
    }
    // Runs even when paused or aborted. With a total of 1 s and frames of 0.4 s the loop updates
    // at 0.4, 0.8 and 1.2, then this updates again at 1.2 before End.
    tween->Update_internal();
    tween->End_internal();
}

} // namespace

void AnimationData::SetTarget(Engine::Object* value) {
    if (!value) throw Engine::ArgumentNullException("Target is not allowed to be NULL");
    target = value;
}

void AnimationData::ThrowMissingTarget() {
    throw Engine::NullReferenceException();
}

float AnimationData::Progress() const {
    switch (easing) {
    case ::Easing::In: return Easings::EaseIn(Time01(), easingType, Easings::StandardOvershoot, Easings::StandardPeriod);
    case ::Easing::Out: return Easings::EaseOut(Time01(), easingType, Easings::StandardOvershoot, Easings::StandardPeriod);
    case ::Easing::InOut:
        return Easings::EaseInOut(Time01(), easingType, Easings::StandardOvershoot, Easings::StandardPeriod);
    default: return Time01();
    }
}

std::shared_ptr<Engine::IRoutine> AnimationData::Animate(Engine::Object* value) {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the tween.
    return Engine::ShareRoutine(StepRoutine(shared_from_this(), value));
}

void AnimationData::Start_internal() {
    Call(onBeforeStart);
    Start();
    Call(onAfterStart);
}

void AnimationData::Update_internal() {
    Call(onBeforeUpdate);
    Update();
    Call(onAfterUpdate);
}

void AnimationData::End_internal() {
    Call(onBeforeEnd);
    End();
    Call(onAfterEnd);
}

Engine::Rect AnimationData::GetWorldRect(const Engine::RectTransform& rect) {
    Engine::Vector3 corner = rect.GetWorldCorners()[0];
    Engine::Vector3 scale = rect.LossyScale();
    Engine::Rect local = rect.GetRect();
    return {corner.x, corner.y, scale.x * local.width, scale.y * local.height};
}

} // namespace Kestro::Skyrondel::Utility::Animations
