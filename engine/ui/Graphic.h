#pragma once
// A UI element that draws itself over its rect transform's rectangle, tinted or filled
// with its colour. Graphics draw only under an active canvas, in hierarchy order, so
// later siblings and children cover earlier ones; the same order, walked backwards, is
// what the pointer hits. A graphic that is not a raycast target lets the pointer through.
// Widgets tint a graphic by their state (pressed, disabled) without touching its colour.
#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ColorFade.h"

namespace Engine {

class Renderer;
struct OverlayItem;

class Graphic : public Behaviour {
public:
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // The tint now; widgets fade it to their state's colour over real seconds.
    Engine::Color TransitionTint() const { return tint.Now(); }
    void SetTransitionTint(Engine::Color value) { tint.Start(value, 0); }
    void CrossFadeColor(Engine::Color target, float seconds) { tint.Start(target, seconds); }
    // An alpha of its own, faded alike (a toggle's check mark fades in and out).
    float FadeAlpha() const { return fadeAlpha.Now().a; }
    void CrossFadeAlpha(float target, float seconds) { fadeAlpha.Start({1, 1, 1, target}, seconds); }

    // Colour times tint and fade alpha times the alpha of the canvas groups above.
    Engine::Color DrawColor(float alpha) const;

    // Draws the item (its rectangle in output pixels, turn, alpha and the canvas scale).
    virtual void Draw(Renderer& renderer, const OverlayItem& item) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    std::uint32_t WalkKinds() const override { return WalkKind::Graphic; }

protected:
    // Asks the layout around this graphic to be rebuilt (its size may have changed).
    void MarkLayout();

private:
    Engine::Color color = Engine::Color::White();
    ColorFade tint;
    ColorFade fadeAlpha;
    bool raycastTarget = true;
};

} // namespace Engine
