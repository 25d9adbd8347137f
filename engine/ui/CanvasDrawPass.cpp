/*
 * Walks the object trees of the loaded scenes and draws the graphics found under a canvas straight
 * to the renderer. DrawTree hands the canvas down the recursion: it is null until an object with
 * an enabled canvas and a rect transform is met. ScreenRect then gives each graphic its place, and
 * that canvas its scale factor.
 */
#include "engine/ui/CanvasDrawPass.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {
namespace {

// The screen rectangle of a rect transform under a fitted canvas, whose world space is
// the screen in pixels with y up. Rotated rectangles draw as their upright bounds.
Rect ScreenRect(const RectTransform& rect, int screenHeight) {
    auto corners = rect.GetWorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    // The result measures y down from the top edge: on a screen 600 high, corners from y 100 to
    // 150 give a top of 600 - 150 = 450 and a height of 50.
    return {left, static_cast<float>(screenHeight) - top, right - left, top - bottom};
}

void DrawTree(const GameObject& object, Renderer& renderer, const Canvas* canvas) {
    if (!object.ActiveInHierarchy()) return;
    if (!canvas) {
        // Looked for only while no canvas is set, so a nested canvas is not fitted and its
        // graphics use the outer one's scale.
        auto* own = object.GetComponent<Canvas>();
        if (own && own->IsActiveAndEnabled() && object.GetRectTransform()) {
            // Has to come before ScreenRect reads the corners below.
            own->FitToScreen(renderer.Width(), renderer.Height());
            canvas = own;
        }
    }
    if (canvas) {
        if (const RectTransform* rect = object.GetRectTransform()) {
            for (const Graphic* graphic : object.GetComponents<Graphic>())
                if (graphic->IsActiveAndEnabled())
                    graphic->Draw(renderer, ScreenRect(*rect, renderer.Height()), canvas->ScaleFactor());
        }
    }
    for (const auto& child : object.Children()) DrawTree(*child, renderer, canvas);
}

} // namespace

void CanvasDrawPass::Draw(Renderer& renderer) {
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots()) DrawTree(*root, renderer, nullptr);
    });
}

} // namespace Engine
