/*
 * Holds the sorting and material state that concrete renderers share. The reflected layer name and
 * material go through the same setters as code does, so the layer value is looked up and an own
 * material dropped. Batching is off by default, and DrawBatch falls back to drawing one by one.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/SortingLayer.h"

// A scene gives the layer by name and the shared material as the resource path of a ".mat" file.
ENGINE_REFLECT(Engine::WorldRenderer, "Engine.WorldRenderer", Engine::ModuleNames::Engine) {
    using Engine::WorldRenderer;
    type.Base<Engine::Behaviour>()
        .Field("sortingLayer", &WorldRenderer::sortingLayer)
        .Field("sortingOrder", &WorldRenderer::sortingOrder)
        .Property("sortingLayerName", &WorldRenderer::SortingLayerName, &WorldRenderer::SetSortingLayerName)
        .Property(
            "material",
            [](const WorldRenderer& r) { return r.SharedMaterial() ? r.SharedMaterial()->Name() : std::string(); },
            [](WorldRenderer& r, std::string path) { r.SetSharedMaterial(Engine::LoadSharedMaterial(path)); });
}

namespace Engine {

// Screen and world y both point up, so the corner at (-1, -1) is the low one. For a 540 x 960
// output at 96 pixels per unit the height is 962 / 96, about 10.02 units. A camera with no extent
// gives an empty rectangle at its position.
Rect WorldView::VisibleWorld() const {
    const Vector2 output = viewport->OutputSize();
    const Vector3 low = viewport->ScreenToWorld({-1, -1, 0}, camera);
    const Vector3 high = viewport->ScreenToWorld({output.x + 1, output.y + 1, 0}, camera);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool WorldRenderer::BatchesWith(const WorldRenderer&) const { return false; }

void WorldRenderer::DrawBatch(Renderer& renderer, const WorldView& view, std::span<const WorldRenderer* const> run) const {
    for (const WorldRenderer* member : run) member->DrawWorld(renderer, view);
}

void WorldRenderer::SetSortingLayerName(std::string name) {
    // Looked up before the name is stored, so an unknown layer throws with both members unchanged.
    sortingLayer = SortingLayer::ValueOf(name);
    sortingLayerName = std::move(name);
}

void WorldRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    // Without this, DrawnMaterial would go on preferring the old copy.
    ownMaterial.reset();
}

Material& WorldRenderer::GetMaterial() {
    if (!HasOwnMaterial()) ownMaterial = sharedMaterial ? sharedMaterial->Copy() : std::make_shared<Material>();
    return *ownMaterial;
}

} // namespace Engine
