#pragma once
// Draws the particle system on its object: each particle as a square of its size turned by
// its rotation, textured with the material's main texture (one tile of it under texture-sheet
// animation) and tinted with its colour; particle trails with the trail material.
#include "engine/render/LineMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

#include <memory>
#include <vector>

namespace Engine {

class ParticleSystemRenderer : public WorldRenderer {
public:
    Material* TrailMaterial() const { return trailMaterial.get(); }
    void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial = std::move(material); }

    // All particles in one geometry call, then all trails in another.
    void DrawWorld(Renderer& renderer, const WorldView& view) const override;

private:
    std::shared_ptr<Material> trailMaterial;
    mutable MeshBuffer particleMesh; // kept between frames
    mutable MeshBuffer trailMesh;
    mutable std::vector<LinePoint> trailPoints;
};

} // namespace Engine
