#pragma once
// A slider's range changed while keeping the value's relative place, and its value moved
// over time by a routine the slider hosts (stopped with the slider's object, leaving the
// value where it was). Whole-number sliders get whole values, halves to even.
#include "engine/routines/YieldInstruction.h"
#include "engine/ui/Slider.h"

class SliderExtension {
public:
    SliderExtension() = delete;

    // The new range, and the value at the same relative place, set without notifying the
    // listeners; returns that value.
    static float SetMinMax(Engine::Slider& slider, float min, float max);
    // Moves the value linearly to targetValue over `time` seconds of game time, one step at
    // the end of each frame, the last step setting the target. A time of 0 or less reaches
    // the target at the end of the starting frame. Whole-number sliders are set through the
    // notifying setter, others silently. A second transition does not stop the first.
    static Engine::RoutineHandle TransitionValue(Engine::Slider& slider, float targetValue, float time);
    // The same towards min + (max - min) * targetValue, targetValue clamped to 0..1.
    static Engine::RoutineHandle TransitionValueRelative(Engine::Slider& slider, float targetValue, float time);
};
