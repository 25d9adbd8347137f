/*
 * Rescales a slider's range and moves its value over time. SetMinMax works at once, while both
 * transition methods end in the Transition coroutine, hosted by the slider itself.
 */
#include "framework/extensions/SliderExtension.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace {

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Holds a Ref because the slider may be destroyed between steps. Each value is computed from
// startValue and the total runtime, so rounding on whole-number sliders does not add up: from 0 to
// 10 in 1 second, steps of 0.25 seconds give 2.5, 5, 7.5 and 10 before rounding.
Engine::Routine Transition(Engine::Ref<Engine::Slider> slider, float targetValue, float time) {
    float runtime = 0;
    float startValue = slider->Value();
    co_yield Engine::WaitForEndOfFrame{};
    while (true) {
        runtime += Engine::Time::DeltaTime();
        // A time of 0 or less is over at once (0 / 0 at a frame without time otherwise).
        float fraction = time <= 0 ? 1.0f : std::clamp(runtime / time, 0.0f, 1.0f);
        float v = startValue + (targetValue - startValue) * fraction;
        if (!slider) co_return;
        if (slider->WholeNumbers()) slider->SetValue(std::nearbyint(v));
        else slider->SetValueWithoutNotify(v);
        if (!(runtime < time)) co_return;
        co_yield Engine::WaitForEndOfFrame{};
    }
}

} // namespace

float SliderExtension::SetMinMax(Engine::Slider& slider, float min, float max) {
    // Read before the setters change the range. Value 5 in 0..10 is 0.5, which becomes 30 in
    // 20..40; in a whole-number range 0..5 it is 2.5, rounded to 2.
    float relative = InverseLerp(slider.MinValue(), slider.MaxValue(), slider.Value());
    if (slider.WholeNumbers()) {
        min = std::nearbyint(min);
        max = std::nearbyint(max);
    }
    float value = min + (max - min) * relative;
    if (slider.WholeNumbers()) value = std::nearbyint(value);
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetValueWithoutNotify(value);
    return value;
}

Engine::RoutineHandle SliderExtension::TransitionValue(Engine::Slider& slider, float targetValue, float time) {
    return slider.StartRoutine(Transition(&slider, targetValue, time));
}

Engine::RoutineHandle SliderExtension::TransitionValueRelative(Engine::Slider& slider, float targetValue, float time) {
    float t = std::clamp(targetValue, 0.0f, 1.0f);
    // The range is read once, at the call: 0.25 in 10..30 fixes the target at 15.
    return TransitionValue(slider, slider.MinValue() + (slider.MaxValue() - slider.MinValue()) * t, time);
}
