/*
 * Draws a frame: world renderers and camera-space canvases are merged into one sorted list that is
 * walked for each camera, then the screen-overlay canvases go on top. The functions share one
 * PipelineState, and Install has to give it a renderer before DrawFrame can draw. The camera and
 * renderer lists last until the hierarchy's change count moves, while the sorted list is rebuilt
 * each frame. A pending screenshot makes the renderer keep the frame, which is saved after
 * EndFrame.
 */
#include "engine/render/DrawPipeline.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OverlayList.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace Engine::DrawPipeline {
namespace {

// A world renderer, or the UI of a camera-space canvas, which sorts among them.
struct Sorted {
    int layer;
    int order;
    std::size_t sequence; // hierarchy order, the tie-break
    // Null for a canvas entry, just as `canvas` is null for a renderer; the draw loop and RunEnd
    // tell the two kinds apart by this.
    const WorldRenderer* renderer;
    const OverlayList::CanvasRange* canvas;
};

struct PipelineState {
    Renderer* renderer = nullptr;
    Color background;
    // The active cameras and world renderers in hierarchy order, walked for again only when
    // the hierarchy's shape changed; valid while its change count stands at `foundAt`.
    std::uint64_t foundAt = ~std::uint64_t{0};
    // Plain pointers, so DrawWorld checks IsDestroyed() before it draws with one.
    std::vector<const Camera*> cameras;
    std::vector<const WorldRenderer*> renderers;
    std::vector<Sorted> world;
    std::vector<const WorldRenderer*> run; // renderers sharing geometry calls
};

PipelineState& State() {
    static ResettableStatic<PipelineState> state;
    return *state;
}

void CollectWorld(const GameObject& object, PipelineState& state) {
    if (!object.ActiveInHierarchy()) return;
    if (object.WalkKinds() & (WalkKind::Camera | WalkKind::WorldRenderer))
        for (const auto& component : object.Components()) {
            const std::uint32_t kinds = component->WalkKinds();
            if (!(kinds & (WalkKind::Camera | WalkKind::WorldRenderer))) continue;
            // The kind bits stand in for a dynamic_cast, so a component that reports one of them
            // has to be a Behaviour of that very class.
            const auto* behaviour = static_cast<const Behaviour*>(component.get());
            // Disabled ones stay out of the kept lists, so enabling one shows only once the change
            // count has moved.
            if (!behaviour->IsActiveAndEnabled()) continue;
            if (kinds & WalkKind::Camera) state.cameras.push_back(static_cast<const Camera*>(behaviour));
            else state.renderers.push_back(static_cast<const WorldRenderer*>(behaviour));
        }
    for (const auto& child : object.Children()) CollectWorld(*child, state);
}

void FindWorld(PipelineState& state) {
    // foundAt starts at the largest 64-bit value, which stands for no walk yet.
    if (state.foundAt == HierarchyChanges::Count()) return;
    state.cameras.clear();
    state.renderers.clear();
    SceneManager::ForEachLoadedScene([&state](Scene& scene) {
        for (const auto& root : scene.Roots()) CollectWorld(*root, state);
    });
    state.foundAt = HierarchyChanges::Count();
}

// A colour whose alpha comes to 0 leaves every pixel as it was.
bool Invisible(const Graphic& graphic, const OverlayItem& item) {
    // The limit is half a step of an 8-bit channel: alpha 0.001 gives 0.255 and is skipped, 0.002
    // gives 0.51 and is drawn.
    return graphic.DrawColor(item.alpha).a * 255.0f <= 0.5f;
}

void DrawItems(Renderer& renderer, std::size_t begin, std::size_t end) {
    // The size is read again on each pass and the item copied, so a Draw that changes the list
    // leaves neither an old bound nor a dangling reference.
    for (std::size_t i = begin; i < end && i < OverlayList::Items().size(); ++i) {
        const OverlayItem item = OverlayList::Items()[i];
        const Graphic* graphic = item.graphic.Get();
        if (!graphic || Invisible(*graphic, item)) continue;
        // Pushed only for clipped items, and popped under the same test, so that the clip does not
        // carry over to the next item.
        if (item.clipped) renderer.PushClip(item.clip);
        Console::Guard([&] { graphic->Draw(renderer, item); });
        if (item.clipped) renderer.PopClip();
    }
}

// Screen-overlay canvases cover the world; camera-space ones were drawn in its pass.
void DrawOverlay(Renderer& renderer) {
    for (const auto& range : OverlayList::Canvases())
        if (const Canvas* outermost = range.outermost.Get(); outermost && !outermost->InCameraSpace())
            DrawItems(renderer, range.begin, range.end);
}

// Where the run of renderers drawn together with world[begin] ends.
std::size_t RunEnd(const std::vector<Sorted>& world, std::size_t begin) {
    // Each entry is compared with its neighbour, not with the first: if 3 batches with 4 and 4
    // with 5, but 5 not with 6, a run begun at 3 ends at 6. A canvas entry ends the run too.
    // world[begin] itself must be a renderer, as its pointer is used unchecked.
    std::size_t end = begin + 1;
    while (end < world.size() && world[end].renderer && !world[end].renderer->IsDestroyed() &&
           world[end - 1].renderer->BatchesWith(*world[end].renderer))
        ++end;
    return end;
}

void DrawWorld(PipelineState& state) {
    FindWorld(state);
    // Sorting values are plain fields, so they are read every frame.
    state.world.clear();
    for (const WorldRenderer* drawn : state.renderers)
        state.world.push_back({drawn->sortingLayer, drawn->sortingOrder, state.world.size(), drawn, nullptr});
    // Added after the renderers, so a canvas with the same layer and order gets a higher sequence
    // and draws after them. A nested canvas sorts by its own values but is drawn for the camera of
    // its outermost one.
    for (const auto& range : OverlayList::Canvases())
        if (const Canvas* canvas = range.canvas.Get(), *outermost = range.outermost.Get();
            canvas && outermost && outermost->InCameraSpace())
            state.world.push_back({canvas->sortingLayer, canvas->sortingOrder, state.world.size(), nullptr, &range});
    // std::sort may reorder equal entries, so the sequence settles ties: layer 0, order 5,
    // sequence 2 comes before 0, 5, 7, and both before layer 1, order 0.
    std::sort(state.world.begin(), state.world.end(), [](const Sorted& a, const Sorted& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    });
    // Draw callbacks are game code: the walks hold indices, and a piece destroyed by an
    // earlier one (its memory stays until the end of the frame) is skipped.
    for (std::size_t c = 0; c < state.cameras.size(); ++c) {
        if (state.cameras[c]->IsDestroyed()) continue;
        const WorldView view{&Viewport::Current(), state.cameras[c]->View()};
        for (std::size_t i = 0; i < state.world.size(); ++i) {
            if (const OverlayList::CanvasRange* range = state.world[i].canvas) {
                const Canvas* outermost = range->outermost.Get();
                // Unlike a world renderer, a canvas is drawn only for the one camera it refers to.
                if (outermost && outermost->worldCamera.Refers(state.cameras[c])) DrawItems(*state.renderer, range->begin, range->end);
                continue;
            }
            const WorldRenderer* drawn = state.world[i].renderer;
            if (drawn->IsDestroyed()) continue;
            const std::size_t end = RunEnd(state.world, i);
            if (end == i + 1) {
                Console::Guard([&] { drawn->DrawWorld(*state.renderer, view); });
                continue;
            }
            state.run.clear();
            for (std::size_t k = i; k < end; ++k) state.run.push_back(state.world[k].renderer);
            Console::Guard([&] { drawn->DrawBatch(*state.renderer, view, state.run); });
            // The loop's own increment then lands on `end`: a run from 3 to 6 sets i to 5 and goes
            // on at 6.
            i = end - 1;
        }
        DebugLines::DrawWorld(*state.renderer, view);
    }
}

} // namespace

void Install(Renderer& renderer, Color background) {
    State().renderer = &renderer;
    State().background = background;
    // Reads the stored renderer, so it has to follow the assignment above.
    SyncViewport();
}

void Uninstall() { State().renderer = nullptr; }

bool Installed() { return State().renderer != nullptr; }

void SyncViewport() {
    if (Renderer* renderer = State().renderer)
        Viewport::Current().SetSizes(renderer->WindowSize(), {static_cast<float>(renderer->Width()),
                                                              static_cast<float>(renderer->Height())});
}

void DrawFrame() {
    auto& state = State();
    if (!state.renderer) {
        for (const auto& path : ScreenCapture::TakePending())
            Console::Report(ConsoleSeverity::Warning, "No screenshot '" + path + "': nothing is drawn in this run");
        return;
    }
    Renderer& renderer = *state.renderer;
    // Settled before drawing: when nothing is pending here, a screenshot asked for during this
    // frame waits for the next.
    const bool capture = ScreenCapture::AnyPending();
    // Remembered so that the capture can put the renderer's setting back afterwards.
    const bool keeping = renderer.KeepsLastFrame();
    if (capture) renderer.SetKeepLastFrame(true);
    renderer.BeginFrame(state.background);
    DrawWorld(state);
    DrawOverlay(renderer);
    renderer.EndFrame();
    if (!capture) return;
    renderer.SetKeepLastFrame(keeping);
    for (const auto& path : ScreenCapture::TakePending()) renderer.SaveLastFrame(path);
}

} // namespace Engine::DrawPipeline
