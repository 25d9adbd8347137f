#pragma once
// A screen-overlay canvas: the root of a UI tree, laid out in units of a reference
// resolution and scaled to fill the screen. The scale follows the screen's width, its
// height, or a blend of both (matchWidthOrHeight 0 = width, 1 = height, blended on a log
// scale so that halfway between a wider and a taller screen is the geometric mean). Once
// fitted, the canvas's world space is the screen in pixels, origin at the bottom left.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class GameObject;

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

    void Awake() override;

private:
    Vector2 referenceResolution = DefaultReferenceResolution;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
};

} // namespace Engine
