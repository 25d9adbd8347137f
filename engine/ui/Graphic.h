#pragma once
// A UI element that draws itself over its rect transform's rectangle, tinted or filled
// with its colour. Graphics draw only under an active canvas, in hierarchy order, so
// later siblings and children cover earlier ones; the same order, walked backwards, is
// what the pointer hits.
#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Renderer;
struct OverlayItem;

class Graphic : public Behaviour {
public:
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }

    // Draws the item (its rectangle in output pixels, turn, alpha and the canvas scale).
    virtual void Draw(Renderer& renderer, const OverlayItem& item) const = 0;

private:
    Engine::Color color = Engine::Color::White();
};

} // namespace Engine
