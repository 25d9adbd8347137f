/*
 * Puts an object on a terrain: with the terrain at y 10 and a sampled height of 2, y becomes
 * 12.025.
 */
#include "core/kestro/extensions/TerrainExtensions.h"

namespace Kestro::Extensions {

void TerrainExtensions::SnapToTerrain(const Engine::Terrain& terrain, Engine::Transform& transform) {
    const Engine::Vector3 position = transform.Position();
    const float y = terrain.GetTransform().Position().y + terrain.SampleHeight(position) + SnapClearance;
    transform.SetPosition({position.x, y, position.z});
}

} // namespace Kestro::Extensions
