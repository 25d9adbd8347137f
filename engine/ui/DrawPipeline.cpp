#include "engine/render/DrawPipeline.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OverlayList.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace Engine::DrawPipeline {
namespace {

struct Sorted {
    const WorldRenderer* renderer;
    std::size_t sequence; // hierarchy order, the tie-break
};

struct PipelineState {
    Renderer* renderer = nullptr;
    Color background;
    std::vector<const Camera*> cameras;
    std::vector<Sorted> world;
};

PipelineState& State() {
    static ResettableStatic<PipelineState> state;
    return *state;
}

void CollectWorld(const GameObject& object, PipelineState& state) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (auto* camera = dynamic_cast<const Camera*>(component.get()); camera && camera->IsActiveAndEnabled())
            state.cameras.push_back(camera);
        else if (auto* drawn = dynamic_cast<const WorldRenderer*>(component.get()); drawn && drawn->IsActiveAndEnabled())
            state.world.push_back({drawn, state.world.size()});
    }
    for (const auto& child : object.Children()) CollectWorld(*child, state);
}

void DrawWorld(PipelineState& state) {
    state.cameras.clear();
    state.world.clear();
    SceneManager::ForEachLoadedScene([&state](Scene& scene) {
        for (const auto& root : scene.Roots()) CollectWorld(*root, state);
    });
    std::sort(state.world.begin(), state.world.end(), [](const Sorted& a, const Sorted& b) {
        return std::tie(a.renderer->sortingLayer, a.renderer->sortingOrder, a.sequence) <
               std::tie(b.renderer->sortingLayer, b.renderer->sortingOrder, b.sequence);
    });
    // Draw callbacks are game code: the walks hold indices, and a piece destroyed by an
    // earlier one (its memory stays until the end of the frame) is skipped.
    for (std::size_t c = 0; c < state.cameras.size(); ++c) {
        if (state.cameras[c]->IsDestroyed()) continue;
        const WorldView view{&Viewport::Current(), state.cameras[c]->View()};
        for (std::size_t i = 0; i < state.world.size(); ++i) {
            const WorldRenderer* drawn = state.world[i].renderer;
            if (!drawn->IsDestroyed()) Console::Guard([&] { drawn->DrawWorld(*state.renderer, view); });
        }
    }
}

void DrawOverlay(Renderer& renderer) {
    for (std::size_t i = 0; i < OverlayList::Items().size(); ++i) {
        const OverlayItem item = OverlayList::Items()[i];
        const Graphic* graphic = item.graphic.Get();
        if (!graphic) continue;
        if (item.clipped) renderer.PushClip(item.clip);
        Console::Guard([&] { graphic->Draw(renderer, item); });
        if (item.clipped) renderer.PopClip();
    }
}

} // namespace

void Install(Renderer& renderer, Color background) {
    State().renderer = &renderer;
    State().background = background;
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
    if (!state.renderer) return;
    state.renderer->BeginFrame(state.background);
    DrawWorld(state);
    DrawOverlay(*state.renderer);
    state.renderer->EndFrame();
}

} // namespace Engine::DrawPipeline
