/*
 * Chains small steps through the two stored sizes: window points are scaled to output pixels and
 * then flipped to screen pixels, and pointer positions pass through window points on the way.
 * World conversions use the output size alone and put the camera's position at its centre.
 */
#include "engine/render/Viewport.h"

#include "engine/base/ResettableStatic.h"

#include <algorithm>

namespace Engine {

Viewport& Viewport::Current() {
    static ResettableStatic<Viewport> current;
    return *current;
}

void Viewport::SetSizes(Vector2 window, Vector2 output) {
    windowSize = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
    outputSize = {std::max(output.x, 1.0f), std::max(output.y, 1.0f)};
}

Vector2 Viewport::WindowToScreen(Vector2 window) const {
    Vector2 output(window.x * outputSize.x / windowSize.x, window.y * outputSize.y / windowSize.y);
    return OutputToScreen(output);
}

Vector2 Viewport::ScreenToWindow(Vector2 screen) const {
    Vector2 output = ScreenToOutput(screen);
    return {output.x * windowSize.x / outputSize.x, output.y * windowSize.y / outputSize.y};
}

// The smaller ratio lets the whole canvas fit. A 1080 x 960 window gives min(2, 1) = 1, and
// PointerOrigin then leaves a bar of 270 points on the left and none on top.
float Viewport::PointerScale(Vector2 windowSize) {
    return std::min(windowSize.x / DefaultSize.x, windowSize.y / DefaultSize.y);
}

Vector2 Viewport::PointerOrigin(Vector2 windowSize) {
    return (windowSize - DefaultSize * PointerScale(windowSize)) / 2;
}

Vector2 Viewport::WindowToPointer(Vector2 window, Vector2 windowSize) {
    // The size comes from the caller and need not have passed through SetSizes. The negated test
    // also catches NaN.
    if (!(windowSize.x > 0 && windowSize.y > 0)) return window;
    return (window - PointerOrigin(windowSize)) / PointerScale(windowSize);
}

Vector2 Viewport::PointerToWindow(Vector2 pointer) const {
    return PointerOrigin(windowSize) + pointer * PointerScale(windowSize);
}

Vector2 Viewport::ScreenToCanvas(Vector2 screen, float scaleFactor) {
    return scaleFactor == 0 ? Vector2() : screen / scaleFactor;
}

// With an output 960 high and an orthographicSize of 5 this is 960 / 10 = 96. Zero marks a camera
// without extent: ScreenToWorld tests for it before dividing, while WorldToScreen multiplies by it
// and puts every point at the screen's centre.
float Viewport::PixelsPerUnit(const CameraView& camera) const {
    return camera.orthographicSize > 0 ? outputSize.y / (2 * camera.orthographicSize) : 0;
}

Vector3 Viewport::ScreenToWorld(Vector3 screen, const CameraView& camera) const {
    const float perUnit = PixelsPerUnit(camera);
    if (perUnit == 0) return {camera.position.x, camera.position.y, camera.position.z + screen.z};
    return {camera.position.x + (screen.x - outputSize.x / 2) / perUnit,
            camera.position.y + (screen.y - outputSize.y / 2) / perUnit, camera.position.z + screen.z};
}

Vector3 Viewport::WorldToScreen(Vector3 world, const CameraView& camera) const {
    const float perUnit = PixelsPerUnit(camera);
    return {outputSize.x / 2 + (world.x - camera.position.x) * perUnit,
            outputSize.y / 2 + (world.y - camera.position.y) * perUnit, world.z - camera.position.z};
}

} // namespace Engine
