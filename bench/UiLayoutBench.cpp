// The layout phase over 200 UI graphics (20 panels of 10 images under one canvas): fitting,
// marks and the overlay list. Once warmed up an unchanged UI must allocate nothing per
// frame; the allocations_per_frame counter shows it (aim: 0).
#include "AllocationCounter.h"
#include "engine/base/StaticReset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/OverlayList.h"

#include <benchmark/benchmark.h>

namespace {

// Makes an image placed by its anchors alone, given as fractions of the parent's rectangle from 0
// to 1. No position or size is set here.
Engine::GameObject* UiChild(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax) {
    auto* object = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
    object->SetParent(parent, false);
    object->GetRectTransform()->SetAnchorMin(anchorMin);
    object->GetRectTransform()->SetAnchorMax(anchorMax);
    object->AddComponent<Engine::Image>();
    return object;
}

void LayoutOfTwoHundredGraphics(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    auto* canvas = Engine::GameObject::Create("Canvas", Engine::GameObject::TransformKind::Rect);
    canvas->AddComponent<Engine::Canvas>();
    for (int panel = 0; panel < 20; ++panel) {
        // Panels are strips a twentieth of the canvas high, stacked from the top: panel 0 spans
        // 0.95 to 1 and panel 19 spans 0 to 0.05.
        const float top = 1 - static_cast<float>(panel) / 20;
        auto* row = UiChild(canvas, "Panel", {0, top - 0.05f}, {1, top});
        // Starts at 1 because the panel's own image is the tenth graphic: 20 panels of 1 + 9 make
        // 200. Item 1 begins at 0.1, so the first tenth of the strip shows only the panel.
        for (int item = 1; item < 10; ++item) {
            const float left = static_cast<float>(item) / 10;
            UiChild(row, "Item", {left, 0}, {left + 0.1f, 1});
        }
    }
    for (int warm = 0; warm < 3; ++warm) Engine::LayoutPhase::Run();
    // Read after the warm-up runs, so that the first growth of buffers is not counted.
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::LayoutPhase::Run();
        benchmark::DoNotOptimize(Engine::OverlayList::Items().data());
    }
    // Taken from the overlay list itself, so the report shows how many graphics the layout really
    // gathered.
    state.counters["graphics"] = static_cast<double>(Engine::OverlayList::Items().size());
    state.counters["allocations_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    Engine::StaticReset::ResetAll();
}
BENCHMARK(LayoutOfTwoHundredGraphics);

} // namespace
