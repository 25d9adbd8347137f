#pragma once
// Draws the particle system on its object: each particle as a square of its size turned by
// its rotation, textured with the material's main texture (one tile of it under texture-sheet
// animation) and tinted with its colour; particle trails with the trail material.
#include "engine/render/WorldRenderer.h"

#include <memory>

namespace Engine {

class ParticleSystemRenderer : public WorldRenderer {
public:
    Material* TrailMaterial() const { return trailMaterial.get(); }
    void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial = std::move(material); }

private:
    std::shared_ptr<Material> trailMaterial;
};

} // namespace Engine
