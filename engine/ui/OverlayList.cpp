#include "engine/ui/OverlayList.h"

#include "engine/base/ResettableStatic.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::OverlayList {
namespace {

constexpr float RadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Below this a rectangle counts as upright and keeps whole-pixel edges.
constexpr float UprightDegrees = 1e-3f;

std::vector<OverlayItem>& Storage() {
    static ResettableStatic<std::vector<OverlayItem>> items([](std::vector<OverlayItem>& list) { list.clear(); });
    return *items;
}

std::vector<CanvasRange>& Ranges() {
    static ResettableStatic<std::vector<CanvasRange>> ranges([](std::vector<CanvasRange>& list) { list.clear(); });
    return *ranges;
}

// What the objects above pass down to their descendants.
struct Inherited {
    const Canvas* canvas = nullptr;
    float alpha = 1;
    bool clipped = false;
    bool blocksRaycasts = true;
    Rect clip;
};

// An outermost canvas, or a nested one that sorts on its own, with what its ancestors pass.
struct CanvasRoot {
    const GameObject* object;
    const Canvas* canvas;
    Inherited passed;
};

std::vector<CanvasRoot>& Roots() {
    static ResettableStatic<std::vector<CanvasRoot>> roots([](std::vector<CanvasRoot>& list) { list.clear(); });
    return *roots;
}

// Items in the order their canvases were found, before the canvases are sorted.
std::vector<OverlayItem>& Unsorted() {
    static ResettableStatic<std::vector<OverlayItem>> items([](std::vector<OverlayItem>& list) { list.clear(); });
    return *items;
}

// The rectangle's corners in screen pixels: a camera-space canvas goes through its camera.
std::array<Vector3, 4> ScreenCorners(const RectTransform& rect, const Canvas& canvas) {
    auto corners = rect.GetWorldCorners();
    for (auto& corner : corners) corner = canvas.WorldToScreen(corner);
    return corners;
}

// Upright bounds in output pixels of a rect transform under a fitted canvas, whose world
// space is the screen in pixels with y up.
Rect OutputBounds(const std::array<Vector3, 4>& corners, float outputHeight) {
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, outputHeight - top, right - left, top - bottom};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void PlaceItem(const RectTransform& rect, const Canvas& canvas, const Viewport& viewport, OverlayItem& item) {
    const auto corners = ScreenCorners(rect, canvas);
    const Vector2 right = Vector2(corners[3]) - Vector2(corners[0]);
    const Vector2 up = Vector2(corners[1]) - Vector2(corners[0]);
    const Vector2 pivot = rect.Pivot();
    item.pivot = {pivot.x, 1 - pivot.y};
    const float angle = std::atan2(right.y, right.x) * RadiansToDegrees;
    if (std::abs(angle) < UprightDegrees) {
        item.rect = OutputBounds(corners, viewport.OutputSize().y);
        item.angle = 0;
        return;
    }
    const float width = right.Magnitude(), height = up.Magnitude();
    const Vector2 at = viewport.ScreenToOutput(Vector2(canvas.WorldToScreen(rect.TransformPoint({}))));
    item.rect = {at.x - item.pivot.x * width, at.y - item.pivot.y * height, width, height};
    item.angle = angle;
}

template <class T>
T* EnabledComponent(const GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsActiveAndEnabled()) return match;
    return nullptr;
}

void Collect(const GameObject& object, Inherited passed, const Viewport& viewport, std::vector<OverlayItem>& items,
             bool isRoot) {
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rect = object.GetRectTransform();
    if (!passed.canvas) passed.canvas = Canvas::ActiveOn(object);
    if (const Canvas* nested = isRoot || !passed.canvas ? nullptr : Canvas::ActiveOn(object);
        nested && nested->overrideSorting) {
        // Laid out in the outer canvas, drawn in its own turn; masks do not reach into it.
        passed.clipped = false;
        Roots().push_back({&object, nested, passed});
        return;
    }
    if (passed.canvas && rect) {
        if (const CanvasGroup* group = EnabledComponent<CanvasGroup>(object)) {
            if (group->IgnoreParentGroups()) {
                passed.alpha = 1;
                passed.blocksRaycasts = true;
            }
            passed.alpha *= group->Alpha();
            passed.blocksRaycasts = passed.blocksRaycasts && group->BlocksRaycasts();
        }
        if (EnabledComponent<RectMask2D>(object)) {
            const Rect bounds = OutputBounds(ScreenCorners(*rect, *passed.canvas), viewport.OutputSize().y);
            passed.clip = passed.clipped ? Intersection(passed.clip, bounds) : bounds;
            passed.clipped = true;
        }
        bool placed = false;
        OverlayItem item;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            if (!placed) {
                PlaceItem(*rect, *passed.canvas, viewport, item);
                item.blocksRaycasts = passed.blocksRaycasts;
                item.clipped = passed.clipped;
                item.clip = passed.clip;
                item.alpha = passed.alpha;
                item.scaleFactor = passed.canvas->ScaleFactor();
                placed = true;
            }
            item.graphic = graphic;
            items.push_back(item);
        }
    }
    for (const auto& child : object.Children()) Collect(*child, passed, viewport, items, false);
}

} // namespace

namespace {
void FindCanvasRoots(const GameObject& object, std::vector<CanvasRoot>& roots) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = Canvas::ActiveOn(object)) {
        roots.push_back({&object, canvas, {}});
        return;
    }
    for (const auto& child : object.Children()) FindCanvasRoots(*child, roots);
}
} // namespace

void Rebuild() {
    auto& roots = Roots();
    roots.clear();
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots()) FindCanvasRoots(*root, roots);
    });
    // Collecting a canvas finds the nested ones that sort on their own: they join the roots.
    const Viewport& viewport = Viewport::Current();
    auto& unsorted = Unsorted();
    unsorted.clear();
    auto& ranges = Ranges();
    ranges.clear();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const CanvasRoot root = roots[i];
        const std::size_t begin = unsorted.size();
        Collect(*root.object, root.passed, viewport, unsorted, true);
        const Canvas* outermost = root.passed.canvas ? root.passed.canvas : root.canvas;
        ranges.push_back({const_cast<Canvas*>(root.canvas), const_cast<Canvas*>(outermost), begin, unsorted.size()});
    }
    roots.clear();
    // Few canvases: an insertion sort keeps hierarchy order among equals and needs no buffer.
    const auto order = [](const CanvasRange& range) { return range.canvas->sortingOrder; };
    for (std::size_t i = 1; i < ranges.size(); ++i)
        for (std::size_t j = i; j > 0 && order(ranges[j]) < order(ranges[j - 1]); --j) std::swap(ranges[j], ranges[j - 1]);
    auto& items = Storage();
    items.clear();
    for (CanvasRange& range : ranges) {
        const std::size_t begin = items.size();
        items.insert(items.end(), unsorted.begin() + static_cast<std::ptrdiff_t>(range.begin),
                     unsorted.begin() + static_cast<std::ptrdiff_t>(range.end));
        range.begin = begin;
        range.end = items.size();
    }
    unsorted.clear();
}

std::span<const OverlayItem> Items() { return Storage(); }

std::span<const CanvasRange> Canvases() { return Ranges(); }

Vector2 PointInItem(const OverlayItem& item, Vector2 share) {
    return TurnWithItem(item, {item.rect.x + share.x * item.rect.width, item.rect.y + share.y * item.rect.height});
}

Vector2 TurnWithItem(const OverlayItem& item, Vector2 upright) {
    if (item.angle == 0) return upright;
    const Vector2 pivot(item.rect.x + item.pivot.x * item.rect.width, item.rect.y + item.pivot.y * item.rect.height);
    const float radians = item.angle / RadiansToDegrees;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector2 d = upright - pivot;
    // Counter-clockwise on the screen is clockwise on the y-down output.
    return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

Vector2 LocalToOutput(const OverlayItem& item, const Rect& local, Vector2 point) {
    const float fallback = item.scaleFactor > 0 ? item.scaleFactor : 1;
    const float sx = local.width > 0 ? item.rect.width / local.width : fallback;
    const float sy = local.height > 0 ? item.rect.height / local.height : fallback;
    return TurnWithItem(item, {item.rect.x + (point.x - local.x) * sx, item.rect.y + (local.y + local.height - point.y) * sy});
}

bool Covers(const OverlayItem& item, Vector2 output) {
    if (item.clipped && !item.clip.Contains(output)) return false;
    if (item.angle == 0) return item.rect.Contains(output);
    // Turn the point back about the pivot, then test the upright rectangle.
    const Vector2 pivot(item.rect.x + item.pivot.x * item.rect.width, item.rect.y + item.pivot.y * item.rect.height);
    const float radians = item.angle / RadiansToDegrees;
    const Vector2 d = output - pivot;
    // Counter-clockwise on the screen is clockwise on the y-down output, so turning back
    // is counter-clockwise there.
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector2 back(pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c);
    return item.rect.Contains(back);
}

void Raycast(Vector2 screen, std::vector<Ref<Graphic>>& hits) {
    hits.clear();
    const Vector2 output = Viewport::Current().ScreenToOutput(screen);
    const auto items = Items();
    for (std::size_t i = items.size(); i-- > 0;)
        if (const Graphic* graphic = items[i].graphic.Get();
            graphic && items[i].blocksRaycasts && graphic->RaycastTarget() && Covers(items[i], output))
            hits.push_back(items[i].graphic);
}

} // namespace Engine::OverlayList
