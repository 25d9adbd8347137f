#pragma once
// Something drawn in the world, seen through each camera: sprites, lines, trails,
// particles. Each camera draws the active ones by sorting layer, then order in layer
// (lower first), and keeps the hierarchy order between equals.
#include "engine/render/Viewport.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Renderer;

// How one camera maps the world onto the output.
struct WorldView {
    const Viewport* viewport = nullptr;
    CameraView camera;

    Vector2 ToOutput(Vector3 world) const { return viewport->ScreenToOutput(Vector2(viewport->WorldToScreen(world, camera))); }
    float PixelsPerUnit() const { return viewport->PixelsPerUnit(camera); }
};

class WorldRenderer : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void DrawWorld(Renderer& renderer, const WorldView& view) const = 0;
};

} // namespace Engine
