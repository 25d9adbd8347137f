#pragma once
// A value in a range, shown by the UI as a slider. The value is kept inside the range and,
// for whole-number sliders, rounded to the nearest whole number (halves to even). Setting
// the value through SetValue notifies the listeners when it changes; SetValueWithoutNotify
// and the range setters never do. As a behaviour it hosts the routines that animate it.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Slider : public Behaviour {
public:
    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value's place in the range, 0..1; 0 for an empty range.
    float NormalizedValue() const;

    Event<float>& OnValueChanged() { return onValueChanged; }

private:
    float Constrained(float candidate) const;
    bool Assign(float candidate);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Event<float> onValueChanged;
};

} // namespace Engine
