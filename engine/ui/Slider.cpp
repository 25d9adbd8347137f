#include "engine/ui/Slider.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <cmath>

ENGINE_REFLECT(Engine::Slider, "Engine.Slider", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Property("minValue", &Engine::Slider::MinValue, &Engine::Slider::SetMinValue)
        .Property("maxValue", &Engine::Slider::MaxValue, &Engine::Slider::SetMaxValue)
        .Property("wholeNumbers", &Engine::Slider::WholeNumbers, &Engine::Slider::SetWholeNumbers)
        .Property("value", &Engine::Slider::Value, &Engine::Slider::SetValueWithoutNotify);
}

namespace Engine {

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Assign(value);
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Assign(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Assign(value);
}

void Slider::SetValue(float newValue) {
    if (Assign(newValue)) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) { Assign(newValue); }

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0;
    float t = (value - minValue) / (maxValue - minValue);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

float Slider::Constrained(float candidate) const {
    float low = minValue < maxValue ? minValue : maxValue;
    float high = minValue < maxValue ? maxValue : minValue;
    float kept = candidate < low ? low : (candidate > high ? high : candidate);
    return wholeNumbers ? std::nearbyint(kept) : kept;
}

bool Slider::Assign(float candidate) {
    float constrained = Constrained(candidate);
    if (constrained == value) return false;
    value = constrained;
    return true;
}

} // namespace Engine
