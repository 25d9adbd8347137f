#pragma once
// The base of the widgets the pointer works: interactable (and allowed by the canvas
// groups above), with a colour transition that tints its target graphic by its state,
// fading from one state's colour to the next (at once when it is enabled).
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f; // real seconds from one state's colour to the next
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and not turned off by a canvas group above.
    bool IsInteractable() const;
    State CurrentState() const;

    void Awake() override;
    void OnEnable() override { ApplyTransition(true); }
    void OnDisable() override;
    void OnPointerDown(UiEventData& data) override;
    void OnPointerUp(UiEventData& data) override;
    void OnPointerEnter(UiEventData& data) override;
    void OnPointerExit(UiEventData& data) override;

protected:
    void ApplyTransition(bool instant = false);

private:
    Color StateColor(State state) const;

    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
};

} // namespace Engine
