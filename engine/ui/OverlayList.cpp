#include "engine/ui/OverlayList.h"

#include "engine/base/ResettableStatic.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace Engine::OverlayList {
namespace {

constexpr float RadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Below this a rectangle counts as upright and keeps whole-pixel edges.
constexpr float UprightDegrees = 1e-3f;

// What the objects above pass down to their descendants.
struct Inherited {
    float alpha = 1;
    bool clipped = false;
    bool blocksRaycasts = true;
    Rect clip;
};

// One object of the walk that is drawn or shapes what is below it: a canvas root, or an
// object under a canvas with a rect transform and a canvas group, a mask or graphics.
// Its pointers stay valid while the hierarchy's change count stands where it was built.
struct Entry {
    const RectTransform* rect;
    const Canvas* canvas; // the outermost canvas, which lays it out
    const CanvasGroup* group; // enabled when built, else null
    bool mask;
    bool unclip; // a nested canvas that sorts on its own: the masks above do not reach it
    std::int32_t from; // the entry whose passed state it takes; -1 for an outermost canvas
    std::size_t root; // its canvas root, whose items hold its graphics
    std::size_t firstItem; // its graphics' items, in the order of Items()
    std::size_t itemCount;
};

// An outermost canvas, or a nested one that sorts on its own, found by the walk.
struct CanvasRoot {
    const GameObject* object;
    const Canvas* canvas;
    std::int32_t from; // as for Entry
};

// The sorting a canvas had when the lists were built: a change sorts or nests anew.
struct SortingSeen {
    const Canvas* canvas;
    int order;
    bool overrideSorting;
};

constexpr std::uint64_t NeverBuilt = ~std::uint64_t{0};

// The kept lists. Only a change of the hierarchy or of a canvas's sorting walks the
// scenes again; every other frame places the kept items anew from their rectangles.
struct Kept {
    std::uint64_t builtAt = NeverBuilt;
    std::vector<Entry> entries;
    std::vector<Inherited> passed; // per entry, as of the last placing
    std::vector<CanvasRoot> roots;
    std::vector<SortingSeen> sorting;
    std::vector<Canvas*> outermost;
    std::vector<const Graphic*> unsorted; // the graphics in the order their canvases were found
    std::vector<std::size_t> rootOrder; // building only: the roots in drawing order
    std::vector<std::ptrdiff_t> shift; // building only: how far each root's block of items moves
    std::vector<CanvasRange> ranges;
    std::vector<OverlayItem> items;
};

Kept& State() {
    static ResettableStatic<Kept> kept;
    return *kept;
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

void CollectEntries(const GameObject& object, const Canvas* canvas, std::int32_t from, std::size_t root, bool isRoot,
                    Kept& state) {
    if (!object.ActiveInHierarchy()) return;
    if (!isRoot)
        if (const Canvas* nested = Canvas::ActiveOn(object)) {
            state.sorting.push_back({nested, nested->sortingOrder, nested->overrideSorting});
            if (nested->overrideSorting) {
                // Laid out in the outer canvas, drawn in its own turn.
                state.roots.push_back({&object, nested, from});
                return;
            }
        }
    if (const RectTransform* rect = object.GetRectTransform()) {
        const auto* group = object.EnabledOfKind<CanvasGroup>(WalkKind::CanvasGroup);
        const bool mask = object.EnabledOfKind<RectMask2D>(WalkKind::RectMask) != nullptr;
        const std::size_t firstItem = state.unsorted.size();
        if (object.WalkKinds() & WalkKind::Graphic)
            for (const auto& component : object.Components())
                if (component->WalkKinds() & WalkKind::Graphic)
                    if (const auto* graphic = static_cast<const Graphic*>(component.get()); graphic->IsActiveAndEnabled())
                        state.unsorted.push_back(graphic);
        const std::size_t itemCount = state.unsorted.size() - firstItem;
        if (isRoot || group || mask || itemCount) {
            state.entries.push_back({rect, canvas, group, mask, isRoot && from >= 0, from, root, firstItem, itemCount});
            from = static_cast<std::int32_t>(state.entries.size() - 1);
        }
    }
    for (const auto& child : object.Children()) CollectEntries(*child, canvas, from, root, false, state);
}

void FindCanvasRoots(const GameObject& object, Kept& state) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = Canvas::ActiveOn(object)) {
        state.roots.push_back({&object, canvas, -1});
        state.sorting.push_back({canvas, canvas->sortingOrder, canvas->overrideSorting});
        state.outermost.push_back(const_cast<Canvas*>(canvas));
        return;
    }
    for (const auto& child : object.Children()) FindCanvasRoots(*child, state);
}

void BuildLists(Kept& state) {
    state.entries.clear();
    state.roots.clear();
    state.sorting.clear();
    state.outermost.clear();
    state.unsorted.clear();
    state.ranges.clear();
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots()) FindCanvasRoots(*root, state);
    });
    // Collecting a canvas finds the nested ones that sort on their own: they join the roots.
    for (std::size_t i = 0; i < state.roots.size(); ++i) {
        const CanvasRoot root = state.roots[i];
        const Canvas* outermost = root.from >= 0 ? state.entries[static_cast<std::size_t>(root.from)].canvas : root.canvas;
        const std::size_t begin = state.unsorted.size();
        CollectEntries(*root.object, outermost, root.from, i, true, state);
        state.ranges.push_back({const_cast<Canvas*>(root.canvas), const_cast<Canvas*>(outermost), begin, state.unsorted.size()});
    }
    // Few canvases: an insertion sort keeps hierarchy order among equals and needs no buffer.
    auto& ranges = state.ranges;
    auto& order = state.rootOrder;
    order.resize(ranges.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto sortingOrder = [&](std::size_t root) { return ranges[root].canvas->sortingOrder; };
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && sortingOrder(order[j]) < sortingOrder(order[j - 1]); --j)
            std::swap(order[j], order[j - 1]);
    // Each root's items move as one block.
    state.shift.assign(ranges.size(), 0);
    state.items.clear();
    for (const std::size_t root : order) {
        state.shift[root] = static_cast<std::ptrdiff_t>(state.items.size()) - static_cast<std::ptrdiff_t>(ranges[root].begin);
        for (std::size_t i = ranges[root].begin; i < ranges[root].end; ++i) {
            state.items.emplace_back();
            state.items.back().graphic = const_cast<Graphic*>(state.unsorted[i]);
        }
    }
    for (CanvasRange& range : ranges) {
        const std::ptrdiff_t by = state.shift[static_cast<std::size_t>(&range - ranges.data())];
        range.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(range.begin) + by);
        range.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(range.end) + by);
    }
    std::sort(ranges.begin(), ranges.end(), [](const CanvasRange& x, const CanvasRange& y) { return x.begin < y.begin; });
    for (Entry& entry : state.entries)
        entry.firstItem = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(entry.firstItem) + state.shift[entry.root]);
    state.unsorted.clear();
    state.passed.resize(state.entries.size());
    state.builtAt = HierarchyChanges::Count();
}

// Whether a canvas's sorting moved since the lists were built.
bool SortingChanged(const Kept& state) {
    for (const SortingSeen& seen : state.sorting)
        if (seen.canvas->sortingOrder != seen.order || seen.canvas->overrideSorting != seen.overrideSorting) return true;
    return false;
}

void EnsureLists(Kept& state) {
    if (state.builtAt != HierarchyChanges::Count() || SortingChanged(state)) BuildLists(state);
}

// The rectangles, turns, clips and alphas of this frame, for the kept items.
void PlaceItems(Kept& state) {
    const Viewport& viewport = Viewport::Current();
    const float outputHeight = viewport.OutputSize().y;
    for (std::size_t k = 0; k < state.entries.size(); ++k) {
        const Entry& entry = state.entries[k];
        Inherited passed = entry.from >= 0 ? state.passed[static_cast<std::size_t>(entry.from)] : Inherited{};
        if (entry.unclip) passed.clipped = false;
        if (const CanvasGroup* group = entry.group) {
            if (group->IgnoreParentGroups()) {
                passed.alpha = 1;
                passed.blocksRaycasts = true;
            }
            passed.alpha *= group->Alpha();
            passed.blocksRaycasts = passed.blocksRaycasts && group->BlocksRaycasts();
        }
        if (entry.mask) {
            const Rect bounds = OutputBounds(ScreenCorners(*entry.rect, *entry.canvas), outputHeight);
            passed.clip = passed.clipped ? Intersection(passed.clip, bounds) : bounds;
            passed.clipped = true;
        }
        state.passed[k] = passed;
        if (!entry.itemCount) continue;
        // Placed once for all the object's graphics; each item keeps its own graphic.
        OverlayItem placed;
        PlaceItem(*entry.rect, *entry.canvas, viewport, placed);
        placed.blocksRaycasts = passed.blocksRaycasts;
        placed.clipped = passed.clipped;
        placed.clip = passed.clip;
        placed.alpha = passed.alpha;
        placed.scaleFactor = entry.canvas->ScaleFactor();
        for (std::size_t i = entry.firstItem; i < entry.firstItem + entry.itemCount; ++i) {
            OverlayItem& item = state.items[i];
            Ref<Graphic> graphic = std::move(item.graphic);
            item = placed;
            item.graphic = std::move(graphic);
        }
    }
}

} // namespace

void Rebuild() {
    auto& state = State();
    BuildLists(state);
    PlaceItems(state);
}

void Update() {
    auto& state = State();
    EnsureLists(state);
    PlaceItems(state);
}

std::span<Canvas* const> OutermostCanvases() {
    auto& state = State();
    EnsureLists(state);
    return state.outermost;
}

std::span<const OverlayItem> Items() { return State().items; }

std::span<const CanvasRange> Canvases() { return State().ranges; }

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
