/*
 * Fits a canvas's rect transform to the screen and converts points between its world space and
 * screen pixels. FitToScreen picks a scale factor and size, then places the rect either in pixels
 * or in front of a camera. InCameraSpace makes that choice for the fit and for both conversions,
 * so they agree on what the canvas's world space is.
 */
#include "engine/ui/Canvas.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/base/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::Canvas, "Engine.Canvas", Engine::ModuleNames::Engine) {
    // The first two go through their setters, so values written by name get the same checks; the
    // rest are written directly.
    type.Base<Engine::Behaviour>()
        .Property("referenceResolution", &Engine::Canvas::ReferenceResolution, &Engine::Canvas::SetReferenceResolution)
        .Property("matchWidthOrHeight", &Engine::Canvas::MatchWidthOrHeight, &Engine::Canvas::SetMatchWidthOrHeight)
        .Field("renderMode", &Engine::Canvas::renderMode)
        .Field("worldCamera", &Engine::Canvas::worldCamera)
        .Field("planeDistance", &Engine::Canvas::planeDistance)
        .Field("sortingLayer", &Engine::Canvas::sortingLayer)
        .Field("sortingOrder", &Engine::Canvas::sortingOrder)
        .Field("overrideSorting", &Engine::Canvas::overrideSorting)
        .Field("letterbox", &Engine::Canvas::letterbox);
}

ENGINE_REFLECT(Engine::RenderMode, "Engine.RenderMode", Engine::ModuleNames::Engine) {
    type.Value("ScreenSpaceOverlay", Engine::RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", Engine::RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", Engine::RenderMode::WorldSpace);
}

namespace Engine {

void Canvas::SetReferenceResolution(Vector2 value) {
    // The negated test also refuses NaN, and the lower bound keeps the divisions by this size
    // defined.
    if (!(value.x >= 1 && value.y >= 1))
        throw ArgumentOutOfRangeException("A canvas's reference resolution must be at least 1 by 1.");
    referenceResolution = value;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    // NaN is tested first because clamp would pass it through.
    matchWidthOrHeight = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
}

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blends the exponents, not the ratios: a 1080 x 960 screen over 540 x 960 gives logs 1 and 0,
    // so match 0.5 yields 2^0.5, about 1.41, where a plain average would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Awake() {
    Behaviour::Awake();
    if (!GetGameObject()->GetRectTransform())
        Console::Report(ConsoleSeverity::Warning,
                        "The canvas on '" + GetGameObject()->Name() + "' has no rect transform and draws nothing");
}

Canvas* Canvas::ActiveOn(const GameObject& object) {
    return object.GetRectTransform() ? object.EnabledOfKind<Canvas>(WalkKind::Canvas) : nullptr;
}

bool Canvas::InCameraSpace() const { return renderMode != RenderMode::ScreenSpaceOverlay && worldCamera.Exists(); }

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rect = GetGameObject()->GetRectTransform();
    // An empty screen has no usable ratio, so the last fit stays as it was.
    if (!rect || width < 1 || height < 1) return;
    Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    Vector2 size;
    if (letterbox) {
        // The smaller ratio is the largest scale at which both sides still fit.
        scaleFactor = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
        size = referenceResolution;
    } else {
        scaleFactor = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
        // Dividing by the scale makes the canvas cover the screen exactly once it is scaled up
        // again.
        size = screen / scaleFactor;
    }
    // With the pivot in the middle, the positions set below place the canvas's centre.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetLocalRotation({});
    if (const Camera* camera = InCameraSpace() ? worldCamera.Get() : nullptr) {
        // World units per pixel times pixels per canvas unit. With orthographicSize 5, a screen
        // 1920 high and factor 2 this is 10 / 1920 * 2, so a canvas 960 units high stands 10 world
        // units tall.
        const float unitsPerCanvasUnit = 2 * camera->orthographicSize / screen.y * scaleFactor;
        const Vector3 at = camera->GetTransform().Position();
        rect->SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit});
        // Offset along the world's z, whatever the camera's rotation. A WorldSpace canvas skips
        // this and keeps its own position.
        if (renderMode == RenderMode::ScreenSpaceCamera) rect->SetLocalPosition({at.x, at.y, at.z + planeDistance});
        return;
    }
    rect->SetLocalScale({scaleFactor, scaleFactor, 1});
    rect->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
}

// The camera speaks pointer positions; canvases speak screen pixels.
Vector3 Canvas::WorldToScreen(Vector3 world) const {
    if (const Camera* camera = InCameraSpace() ? worldCamera.Get() : nullptr) {
        const Vector3 pointer = camera->WorldToScreenPoint(world);
        const Vector2 screen = Viewport::Current().PointerToScreen({pointer.x, pointer.y});
        // The depth from the camera is passed on unchanged, as only x and y differ between pointer
        // and screen.
        return {screen.x, screen.y, pointer.z};
    }
    return world;
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (const Camera* camera = InCameraSpace() ? worldCamera.Get() : nullptr) {
        const Vector2 pointer = Viewport::Current().ScreenToPointer(screen);
        // A screen point has no depth, so planeDistance supplies it.
        return camera->ScreenToWorldPoint({pointer.x, pointer.y, planeDistance});
    }
    return {screen.x, screen.y, 0};
}

} // namespace Engine
