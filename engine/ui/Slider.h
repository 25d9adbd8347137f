#pragma once
// A value between minValue and maxValue (whole numbers when asked, halves to even), shown
// by a fill that grows from the start edge and a handle at the value; pressing or dragging
// inside the slider sets the value from the pointer. SetValue keeps the value in the range
// and raises onValueChanged when it changed; SetValueWithoutNotify and the range setters
// never raise it. As a behaviour it hosts the routines that animate it.
#include "engine/base/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float>& OnValueChanged() { return onValueChanged; }

    void Awake() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
    void OnPointerDown(UiEventData& data) override;
    void OnDrag(UiEventData& data) override;

private:
    void Set(float newValue, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Event<float> onValueChanged;
};

} // namespace Engine
