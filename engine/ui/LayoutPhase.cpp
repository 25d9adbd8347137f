#include "engine/ui/LayoutPhase.h"

#include "engine/base/ResettableStatic.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayoutMarks.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/OverlayList.h"

#include <vector>

namespace Engine::LayoutPhase {
namespace {

std::vector<Ref<RectTransform>>& Delivering() {
    static ResettableStatic<std::vector<Ref<RectTransform>>> taken([](std::vector<Ref<RectTransform>>& list) { list.clear(); });
    return *taken;
}

// Layouts rebuilt and size changes delivered in rounds: each may cause the other.
// Callbacks may change sizes again, so they walk an owned copy of the marks.
void SettleLayout() {
    auto& taken = Delivering();
    for (int round = 0; round < MaxRounds && (LayoutRebuilder::AnyMarked() || !LayoutMarks::Empty()); ++round) {
        LayoutRebuilder::RebuildMarked();
        LayoutMarks::TakeAll(taken);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            RectTransform* rect = taken[i].Get();
            if (!rect) continue;
            rect->ClearLayoutMark();
            if (GameObject* object = rect->GetGameObject())
                object->ForEachBehaviour([](Behaviour& b) { b.OnRectTransformDimensionsChange(); });
        }
    }
    taken.clear();
}

} // namespace

void Run() {
    DrawPipeline::SyncViewport();
    const Vector2 output = Viewport::Current().OutputSize();
    // A canvas inside another is laid out as part of it.
    for (Canvas* canvas : OverlayList::OutermostCanvases())
        canvas->FitToScreen(static_cast<int>(output.x), static_cast<int>(output.y));
    SettleLayout();
    OverlayList::Update();
}

} // namespace Engine::LayoutPhase
