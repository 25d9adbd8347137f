#pragma once
// The screen-overlay UI as one flat list, in drawing order: every active graphic under an
// active canvas of the loaded scenes (the active scene first, then the persistent one),
// depth first, each object's graphics before its children's. Each item carries its
// rectangle in output pixels, its turn, the clip of the masks above it and the alpha of
// the canvas groups above it. The layout phase rebuilds it, drawing walks it forwards,
// and the pointer walks it backwards, so what is drawn on top is what is hit first.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

#include <span>
#include <vector>

namespace Engine {

class Graphic;

struct OverlayItem {
    Ref<Graphic> graphic;
    // The upright rectangle in output pixels; drawn turned by `angle` degrees
    // counter-clockwise about `pivot` (a fraction of it from its top left).
    Rect rect;
    Vector2 pivot;
    float angle = 0;
    bool clipped = false;
    Rect clip; // output pixels, when clipped
    float alpha = 1;
    float scaleFactor = 1; // the canvas's units to pixels
};

namespace OverlayList {
// Fits nothing: the canvases must be fitted already. Reuses its storage, so once warmed
// up a rebuild of an unchanged UI allocates nothing.
void Rebuild();
std::span<const OverlayItem> Items();
// The graphics under a point in screen pixels (origin bottom left), topmost first, into
// `hits` (cleared first): inside the item's turned rectangle and inside its clip. A pointer
// position converts with Viewport::PointerToScreen.
void Raycast(Vector2 screen, std::vector<Ref<Graphic>>& hits);
// Whether the item covers the point in output pixels.
bool Covers(const OverlayItem& item, Vector2 output);
} // namespace OverlayList

} // namespace Engine
