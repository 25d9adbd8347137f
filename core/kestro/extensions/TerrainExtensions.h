#pragma once
// Standing objects on a terrain.
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"

namespace Kestro::Extensions {

class TerrainExtensions {
public:
    TerrainExtensions() = delete;
    static constexpr float SnapClearance = 0.025f;
    // Keeps x and z; y becomes the terrain's height under the object plus the clearance.
    static void SnapToTerrain(const Engine::Terrain& terrain, Engine::Transform& transform);
};

} // namespace Kestro::Extensions
