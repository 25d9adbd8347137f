/*
 * Maps a number in a range to anchors on the fill and handle, and pointer positions back to the
 * number. Value changes all pass through Set, which clamps, stores, redraws and, if asked, raises
 * the event. A press or drag goes from SetFromPointer through SetNormalizedValue to SetValue, so
 * it notifies; the range setters call Set silently. The normalised value is the link between both
 * directions: 0 stands for minValue and 1 for maxValue, whatever the direction.
 */
#include "engine/ui/Slider.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPoint.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::Slider::Direction, "Engine.Slider.Direction", Engine::ModuleNames::Engine) {
    using D = Engine::Slider::Direction;
    type.Value("LeftToRight", D::LeftToRight)
        .Value("RightToLeft", D::RightToLeft)
        .Value("BottomToTop", D::BottomToTop)
        .Value("TopToBottom", D::TopToBottom);
}

ENGINE_REFLECT(Engine::Slider, "Engine.Slider", Engine::ModuleNames::Engine) {
    using Engine::Slider;
    type.Base<Engine::Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify);
}

namespace Engine {

void Slider::Awake() {
    Selectable::Awake();
    // Set skips the visuals when the value does not change, so a slider still at its initial value
    // gets its anchors placed here.
    UpdateVisuals();
}

void Slider::SetMinValue(float newValue) {
    minValue = newValue;
    // Set returns early when the value still fits, yet its place in the range has moved, hence the
    // separate UpdateVisuals. A value of 5 in 0..10 sits at 0.5; with maxValue 20 it sits at 0.25.
    Set(value, false);
    UpdateVisuals();
}

void Slider::SetMaxValue(float newValue) {
    maxValue = newValue;
    Set(value, false);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool newValue) {
    wholeNumbers = newValue;
    Set(value, false);
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // std::clamp needs its lower bound first, so the ends are sorted; minValue may be larger than
    // maxValue.
    float clamped = std::clamp(input, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (wholeNumbers) clamped = std::nearbyint(clamped);
    return clamped;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A swapped one works: from 10 to 0, the value 2.5 gives
    // -7.5 / -10 = 0.75.
    if (minValue == maxValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::Set(float newValue, bool notify) {
    // NaN would pass through std::clamp and never compare equal to the stored value, so it is
    // replaced by minValue.
    const float clamped = std::isnan(newValue) ? minValue : ClampValue(newValue);
    // Stopping here also ends the recursion when a listener sets the same value again.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    // Raised last, so listeners find the new value stored and the anchors already moved.
    if (notify) onValueChanged.Raise(value);
}

void Slider::UpdateVisuals() {
    const float shown = NormalizedValue();
    const int axis = Axis();
    // Returns a reference to x or y, so the code below changes the anchors only along the slider's
    // axis.
    const auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 anchorMin = fill->AnchorMin(), anchorMax = fill->AnchorMax();
        // Only the moving edge is set; the opposite anchor stays as it was laid out. At 0.25 a
        // reversed fill starts at 0.75, a normal one ends at 0.25.
        if (Reversed()) along(anchorMin) = 1 - shown;
        else along(anchorMax) = shown;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 anchorMin = handle->AnchorMin(), anchorMax = handle->AnchorMax();
        along(anchorMin) = along(anchorMax) = Reversed() ? 1 - shown : shown;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The handle moves in its parent's rectangle; without a handle the fill's parent counts.
    RectTransform* area = GetGameObject()->GetRectTransform();
    // The list order is the preference. If neither part has a parent with a rectangle, the
    // slider's own rectangle stays in use.
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
        if (part && part->GetGameObject()->Parent() && part->GetGameObject()->Parent()->GetRectTransform()) {
            area = part->GetGameObject()->Parent()->GetRectTransform();
            break;
        }
    if (!area) return;
    const Rect rect = area->GetRect();
    const Vector2 local = ScreenPoint::ToLocal(*area, screen);
    const float length = Axis() == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    // Measured from the rectangle's edge, which need not be 0: with rect.x -50 and width 200,
    // local.x 0 gives 0.25. Positions beyond the ends are clamped in SetNormalizedValue.
    float normalized = Axis() == 0 ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    if (Reversed()) normalized = 1 - normalized;
    SetNormalizedValue(normalized);
}

void Slider::OnPointerDown(UiEventData& data) {
    // The base records the press first, in any case; the value follows the pointer only if the
    // slider is interactable.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(UiEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

} // namespace Engine
