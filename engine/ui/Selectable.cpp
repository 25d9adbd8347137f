/*
 * Keeps three flags (interactable, pressed, hovered) and shows them as one colour on the target
 * graphic. The pointer handlers and SetInteractable store their flag and then call
 * ApplyTransition, which works the state out afresh from all the flags, so no state is stored that
 * could go stale. OnDisable bypasses that path and sets the tint directly.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REFLECT(Engine::ColorBlock, "Engine.ColorBlock", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("normalColor", &Engine::ColorBlock::normalColor)
        .Field("highlightedColor", &Engine::ColorBlock::highlightedColor)
        .Field("pressedColor", &Engine::ColorBlock::pressedColor)
        .Field("disabledColor", &Engine::ColorBlock::disabledColor)
        .Field("fadeDuration", &Engine::ColorBlock::fadeDuration);
}

ENGINE_REFLECT(Engine::Selectable, "Engine.Selectable", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Property("interactable", &Engine::Selectable::Interactable, &Engine::Selectable::SetInteractable)
        .Field("targetGraphic", &Engine::Selectable::targetGraphic)
        .Field("colors", &Engine::Selectable::colors);
}

namespace Engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; only an empty reference falls back to the graphic on
    // the same object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(*GetGameObject());
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a press released while the pointer is still over the widget goes
    // from Pressed to Highlighted, because hovered stayed true.
    if (!IsInteractable()) return State::Disabled;
    if (pressed) return State::Pressed;
    if (hovered) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateColor(State state) const {
    switch (state) {
    case State::Highlighted: return colors.highlightedColor;
    case State::Pressed: return colors.pressedColor;
    case State::Disabled: return colors.disabledColor;
    // Normal leaves the switch, so the return below also covers a value outside the enum.
    case State::Normal: break;
    }
    return colors.normalColor;
}

void Selectable::ApplyTransition(bool instant) {
    if (Graphic* graphic = targetGraphic.Get())
        graphic->CrossFadeColor(StateColor(CurrentState()), instant ? 0 : colors.fadeDuration);
}

void Selectable::OnDisable() {
    // Clearing both flags lets the widget start from Normal when it is enabled again, even if it
    // was held down at the time.
    pressed = hovered = false;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTransitionTint(colors.normalColor);
}

void Selectable::OnPointerDown(UiEventData&) {
    // Recorded even when the widget is not interactable; CurrentState tests for Disabled first, so
    // the press does not show then.
    pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(UiEventData&) {
    pressed = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(UiEventData&) {
    hovered = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(UiEventData&) {
    hovered = false;
    ApplyTransition();
}

} // namespace Engine
