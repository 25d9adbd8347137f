/*
 * Slides the shop's grid so that one tile's row comes into view. ScrollTo runs the routine that
 * MoveRoutine hands out. That routine, Slide, works out its start and end once, holds the grid at
 * the start while the shop is opening, then eases it to the end over SlideSeconds. Awake has to
 * find the content and viewport first, or Slide ends without moving anything.
 */
#include "screens/SkinScrollView.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/animations/Easings.h"
#include "screens/SkinShop.h"
#include "screens/SkinViewer.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Skins::SkinScrollView;

ENGINE_REFLECT(SkinScrollView, "Kestro.Skyrondel.UI.Skins.SkinScrollView", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Skins {

void SkinScrollView::Awake() {
    scrollRect = GetComponentInParent<Engine::ScrollRect>();
    viewport = GetGameObject()->GetRectTransform();
    if (GetGameObject()->ChildCount() > 0) content = GetGameObject()->GetChild(0)->GetRectTransform();
    contentUpdater = GetComponentInChildren<Utility::UI::LayoutUpdater>(true);
}

float SkinScrollView::EndY(int siblingIndex, float contentHeight, float viewHeight) {
    // Integer division gives the row: index 9 is row 2, so 130. With content 600 and view 400 the
    // limit is 200, so 130 stands; index 20 gives 325 and is cut to 200.
    const float end = static_cast<float>(siblingIndex / TilesPerRow) * RowHeight;
    // Clamped to 0 .. H - V; with H < V the upper bound wins.
    return std::min(std::max(end, 0.0f), contentHeight - viewHeight);
}

Engine::Routine SkinScrollView::MoveRoutine(SkinViewer& tile) { return Slide(this, &tile); }

Engine::RoutineHandle SkinScrollView::ScrollTo(SkinViewer& tile) { return StartRoutine(MoveRoutine(tile)); }

// Static and given Refs instead of using this, because the scroll view can be destroyed between
// two frames; self is tested after a yield before it is used again.
Engine::Routine SkinScrollView::Slide(Engine::Ref<SkinScrollView> self, Engine::Ref<SkinViewer> tile) {
    Engine::RectTransform* shown = self->content.Get();
    Engine::RectTransform* view = self->viewport.Get();
    if (!shown || !view || !tile) co_return;
    // With a height of 0, EndY would return -viewHeight, which equals startY, and the grid would
    // not move into view.
    if (std::abs(shown->GetRect().height) < 1e-3f) {
        // Never laid out yet: lay the grid out now and keep that layout from then on.
        if (auto* updater = self->contentUpdater.Get()) {
            updater->ForceLayoutUpdateImmediate();
            updater->SetEnableAllLayouts(false);
        }
    }
    const float viewHeight = view->GetRect().height;
    const float startY = -viewHeight;
    const float endY = EndY(tile->GetTransform().SiblingIndex(), shown->GetRect().height, viewHeight);
    const Engine::Vector3 start = shown->LocalPosition();
    auto opening = [] {
        auto* shop = SkinShop::Instance();
        return shop && shop->State() == Utility::UI::WindowState::Opening;
    };
    while (opening()) {
        if (!self) co_return;
        self->content->SetLocalPosition({start.x, startY, start.z});
        co_yield nullptr;
    }
    float t = 0;
    do {
        co_yield nullptr;
        if (!self || !self->content) co_return;
        t += Engine::Time::DeltaTime();
        const float eased = Easings::EaseOut(t, EasingTypes::Back, Easings::StandardOvershoot, Easings::StandardPeriod);
        self->content->SetLocalPosition({start.x, startY + (endY - startY) * eased, start.z});
    } while (t < SlideSeconds);
    // Drops any speed left in the scroll rect, so that it does not carry the grid on from its end.
    if (auto* scroll = self->scrollRect.Get()) scroll->SetVelocity({});
}

} // namespace Kestro::Skyrondel::UI::Skins
