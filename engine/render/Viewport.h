#pragma once
// The spaces a point on the screen is given in, and the conversions between them:
// - window coordinates: the window's points, origin at the top left, y down (what the
//   window system reports for the mouse); under high-DPI a point covers several pixels;
// - output pixels: the renderer's pixels, origin at the top left, y down (what drawing uses);
// - screen pixels: the same pixels from the bottom left, y up (the overlay raycast, the
//   world pass, and the world space of a fitted canvas);
// - pointer positions: units of the portrait canvas (DefaultSize) fitted whole into the
//   window and centred, the letterbox bars outside it, origin top left, y down (what the
//   input service reports and what the camera conversions take);
// - canvas units: screen pixels divided by the canvas's scale factor;
// - world units: what an orthographic camera shows, orthographicSize from its centre to
//   the top edge of the screen.
// One viewport is current for the running game; the drawing pipeline keeps its sizes
// those of the renderer, and without one it keeps the portrait default.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What of a camera the conversions need: an upright view centred on `position`.
struct CameraView {
    Vector3 position;
    float orthographicSize = 5;
};

class Viewport {
public:
    static constexpr Vector2 DefaultSize{540, 960};

    static Viewport& Current();

    Vector2 WindowSize() const { return windowSize; }
    Vector2 OutputSize() const { return outputSize; }
    // Sizes below one are taken as one, so conversions never divide by zero.
    void SetSizes(Vector2 window, Vector2 output);

    Vector2 WindowToScreen(Vector2 window) const;
    Vector2 ScreenToWindow(Vector2 screen) const;
    Vector2 ScreenToOutput(Vector2 screen) const { return {screen.x, outputSize.y - screen.y}; }
    Vector2 OutputToScreen(Vector2 output) const { return {output.x, outputSize.y - output.y}; }
    // A window point as a pointer position, for a window of `windowSize` points.
    static Vector2 WindowToPointer(Vector2 window, Vector2 windowSize);
    Vector2 PointerToWindow(Vector2 pointer) const;
    Vector2 PointerToScreen(Vector2 pointer) const { return WindowToScreen(PointerToWindow(pointer)); }
    Vector2 ScreenToPointer(Vector2 screen) const { return WindowToPointer(ScreenToWindow(screen), windowSize); }
    static Vector2 ScreenToCanvas(Vector2 screen, float scaleFactor);
    static Vector2 CanvasToScreen(Vector2 canvas, float scaleFactor) { return canvas * scaleFactor; }
    // Screen pixels to world units and back; z passes through as the distance in front of
    // the camera.
    Vector3 ScreenToWorld(Vector3 screen, const CameraView& camera) const;
    Vector3 WorldToScreen(Vector3 world, const CameraView& camera) const;
    // Screen pixels per world unit for the camera.
    float PixelsPerUnit(const CameraView& camera) const;

private:
    // The portrait canvas's scale (window points per unit) and its top left in the window.
    static float PointerScale(Vector2 windowSize);
    static Vector2 PointerOrigin(Vector2 windowSize);

    Vector2 windowSize = DefaultSize;
    Vector2 outputSize = DefaultSize;
};

} // namespace Engine
