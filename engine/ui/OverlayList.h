#pragma once
// The UI as one flat list, in drawing order: the outermost active canvases of the loaded
// scenes and the nested ones that override sorting, by sortingOrder (then the active scene
// first, then the persistent one, each in hierarchy order), and in each every active
// graphic, depth first, each object's graphics before its children's. Each item carries its
// rectangle in output pixels, its turn, the clip of the masks above it and the alpha of
// the canvas groups above it. The layout phase brings it up to date, drawing walks it
// forwards, and the pointer walks it backwards, so what is drawn on top is what is hit
// first. The hierarchy is walked again only after a change of its shape (see
// HierarchyChanges) or of a canvas's sorting; other frames place the kept items anew.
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
    bool blocksRaycasts = true; // false under a canvas group that lets the pointer through
};

class Canvas;

namespace OverlayList {
// The items of one outermost canvas, or of a nested one that sorts on its own:
// [begin, end) of Items(). `canvas` gives the sorting, `outermost` the render mode and camera.
struct CanvasRange {
    Ref<Canvas> canvas;
    Ref<Canvas> outermost;
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::span<const CanvasRange> Canvases();

// Both fit nothing: the canvases must be fitted already. Both reuse their storage, so once
// warmed up neither allocates for an unchanged UI.
// Walks the hierarchy again and places every item.
void Rebuild();
// The same lists as Rebuild gives, walking the hierarchy only when its shape changed.
void Update();
// The active outermost canvases, in hierarchy order (the lists brought up to date first).
std::span<Canvas* const> OutermostCanvases();
std::span<const OverlayItem> Items();
// The graphics under a point in screen pixels (origin bottom left), topmost first, into
// `hits` (cleared first): raycast targets not under a group that lets the pointer
// through, whose turned rectangle and clip hold the point. A pointer position converts
// with Viewport::PointerToScreen.
void Raycast(Vector2 screen, std::vector<Ref<Graphic>>& hits);
// A point given as a share of the item's rectangle (0, 0 its top left; 1, 1 its bottom
// right; beyond them outside it) in output pixels, turned with the item.
Vector2 PointInItem(const OverlayItem& item, Vector2 share);
// An output point of the upright item turned with it about its pivot.
Vector2 TurnWithItem(const OverlayItem& item, Vector2 upright);
// A point of the rectangle's local space (`local` is its rect: RectTransform::GetRect)
// in output pixels, turned with the item drawn over it.
Vector2 LocalToOutput(const OverlayItem& item, const Rect& local, Vector2 point);
// Whether the item covers the point in output pixels.
bool Covers(const OverlayItem& item, Vector2 output);
} // namespace OverlayList

} // namespace Engine
