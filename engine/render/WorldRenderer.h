#pragma once
// Something drawn in the world, seen through each camera: sprites, lines, trails,
// particles. Each camera draws the active ones by sorting layer, then order in layer
// (lower first), and keeps the hierarchy order between equals.
//
// Materials: a renderer draws with its shared material until its own material is asked
// for (`GetMaterial`): the first call copies the shared one, later calls return that copy,
// so writing a property changes this renderer only. Setting a shared material drops the
// copy; so does destroying it (drawing falls back to the shared one, the next call copies
// anew).
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <span>
#include <string>

namespace Engine {

class Renderer;

// How one camera maps the world onto the output.
struct WorldView {
    const Viewport* viewport = nullptr;
    CameraView camera;

    Vector2 ToOutput(Vector3 world) const { return viewport->ScreenToOutput(Vector2(viewport->WorldToScreen(world, camera))); }
    float PixelsPerUnit() const { return viewport->PixelsPerUnit(camera); }
    // The world the output shows, a pixel to spare on each side: what lies wholly outside
    // it cannot change a pixel.
    Rect VisibleWorld() const;
};

class WorldRenderer : public Behaviour {
public:
    // The value of the sorting layer (see SortingLayer); 0 is "Default".
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void DrawWorld(Renderer& renderer, const WorldView& view) const = 0;
    std::uint32_t WalkKinds() const override { return WalkKind::WorldRenderer; }

    // Neighbours in draw order may share one geometry call. A run starts with a renderer
    // and grows while its last member batches with the next; the first then draws the
    // whole run, in order, with DrawBatch.
    virtual bool BatchesWith(const WorldRenderer& next) const;
    virtual void DrawBatch(Renderer& renderer, const WorldView& view, std::span<const WorldRenderer* const> run) const;

    const std::string& SortingLayerName() const { return sortingLayerName; }
    // Sets the layer by name; throws ArgumentException for a layer that does not exist.
    void SetSortingLayerName(std::string name);

    Material* SharedMaterial() const { return sharedMaterial.get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own copy, made on the first call (from a plain material when none is shared).
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial && !ownMaterial->IsDestroyed(); }
    // What drawing uses: the own copy, else the shared material; null when neither.
    Material* DrawnMaterial() const { return HasOwnMaterial() ? ownMaterial.get() : sharedMaterial.get(); }

private:
    std::string sortingLayerName{"Default"};
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Material> ownMaterial;
};

} // namespace Engine
