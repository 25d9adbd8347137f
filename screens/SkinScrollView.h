#pragma once
// The scrolling of the skin shop's grid: opening the shop slides the grid up from a whole
// view below, springing slightly past, until the chosen tile's row is in view. The first
// slide lays the grid out at once and then freezes that layout.
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/LayoutUpdater.h"

namespace Kestro::Skyrondel::UI::Skins {

class SkinViewer;

class SkinScrollView : public Engine::Behaviour {
public:
    static constexpr int TilesPerRow = 4;
    static constexpr float RowHeight = 65;
    static constexpr float SlideSeconds = 1;

    void Awake() override;

    // The row of the tile at that sibling index, brought to the top of the view as far as
    // the content allows; with content shorter than the view the end is below 0.
    static float EndY(int siblingIndex, float contentHeight, float viewHeight);

    Engine::Routine MoveRoutine(SkinViewer& tile);
    Engine::RoutineHandle ScrollTo(SkinViewer& tile);

    Engine::ScrollRect* Scroll() const { return scrollRect.Get(); }
    Engine::RectTransform* Viewport() const { return viewport.Get(); }
    Engine::RectTransform* Content() const { return content.Get(); }

private:
    static Engine::Routine Slide(Engine::Ref<SkinScrollView> self, Engine::Ref<SkinViewer> tile);

    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Utility::UI::LayoutUpdater> contentUpdater;
};

} // namespace Kestro::Skyrondel::UI::Skins
