#pragma once
// The base of everything a camera draws in the world: sprites, lines, trails, particles.
// Renderers are drawn by sorting layer, then order in layer, then the order in which they
// were made, so the order is the same every frame.
//
// Materials: a renderer draws with its shared material until its own material is asked
// for (`GetMaterial`): the first call copies the shared one, later calls return that copy,
// so writing a property changes this renderer only. Setting a shared material drops the
// copy.
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <tuple>

namespace Engine {

class WorldRenderer : public Behaviour {
public:
    const std::string& SortingLayerName() const { return sortingLayerName; }
    // Throws ArgumentException for a layer that does not exist.
    void SetSortingLayerName(std::string name);
    int SortingLayerValue() const { return sortingLayerValue; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // Back to front; equal keys keep the order in which the renderers were made.
    std::tuple<int, int, std::int64_t> SortKey() const { return {sortingLayerValue, sortingOrder, InstanceId()}; }

    Material* SharedMaterial() const { return sharedMaterial.get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own copy, made on the first call (from a plain material when none is shared).
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial != nullptr; }
    // What drawing uses: the own copy, else the shared material; null when neither.
    Material* DrawnMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }

private:
    std::string sortingLayerName{"Default"};
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Material> ownMaterial;
};

} // namespace Engine
