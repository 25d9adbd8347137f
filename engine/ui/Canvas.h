#pragma once
// A canvas: the root of a UI tree, laid out in units of a reference resolution and
// scaled to the screen. Letterboxed (the default), the canvas is the reference size
// scaled as large as fits and centred, so the layout is the same on every screen and bars
// fill the rest. Otherwise the scale follows the screen's width, its height, or a blend
// of both (matchWidthOrHeight 0 = width, 1 = height, blended on a log scale so that
// halfway between a wider and a taller screen is the geometric mean) and the canvas
// covers the screen.
// A screen-overlay canvas's world space is the screen in pixels, origin at the bottom
// left. A camera-space canvas stands in the world planeDistance in front of its camera,
// scaled so that it covers what the camera shows, so its UI has world positions. A
// world-space canvas is scaled the same way but keeps the place its scene gives it: when
// its camera moves, the view moves over it (and its physics bodies stay put).
// Canvases draw in the order of sortingOrder (lower first), then hierarchy order. A
// canvas inside another is laid out and placed as part of it; with overrideSorting it
// draws and takes the pointer in its own turn by its sortingOrder (and sortingLayer) among
// the outer canvases, still faded by the canvas groups above it but not clipped by their
// masks. A camera-space canvas is drawn in its camera's world pass, sorted among the
// world's renderers by sortingLayer and sortingOrder, and overlay canvases cover the world.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    static constexpr Vector2 DefaultReferenceResolution{540, 960};

    Vector2 ReferenceResolution() const { return referenceResolution; }
    // Sizes below one unit are refused (ArgumentOutOfRangeException): they have no scale.
    void SetReferenceResolution(Vector2 value);
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float value);

    // Canvas units to screen pixels, as of the last fit.
    float ScaleFactor() const { return scaleFactor; }
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);

    // Sizes, scales and places the canvas's rect transform over a screen of this size.
    void FitToScreen(int width, int height);
    // The object's active, enabled canvas when it has a rect transform to lay out; else null.
    static Canvas* ActiveOn(const GameObject& object);

    // A camera-space or world-space canvas without a live camera is laid out as an overlay.
    bool InCameraSpace() const;
    // Between the canvas's world space and screen pixels.
    Vector3 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    void Awake() override;
    std::uint32_t WalkKinds() const override { return WalkKind::Canvas; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingLayer = 0; // camera-space canvases sort with the world's renderers by these two
    int sortingOrder = 0;
    bool overrideSorting = false; // a nested canvas only
    bool letterbox = true;

private:
    Vector2 referenceResolution = DefaultReferenceResolution;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
};

} // namespace Engine
