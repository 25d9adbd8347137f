#pragma once
// Draws the particle system on its object: each particle as a square of its size turned by
// its rotation, textured with the material's main texture (one tile of it under texture-sheet
// animation) and tinted with its colour; particle trails with the trail material.
//
// Neighbouring systems in draw order that share a material draw their particles in one
// geometry call. A system's trails come right after its own particles, so a system with
// trails can only end such a run.
#include "engine/render/LineMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

#include <memory>
#include <vector>

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer : public WorldRenderer {
public:
    Material* TrailMaterial() const { return trailMaterial.get(); }
    void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial = std::move(material); }

    // All particles in one geometry call, then all trails in another.
    void DrawWorld(Renderer& renderer, const WorldView& view) const override;
    bool BatchesWith(const WorldRenderer& next) const override;
    void DrawBatch(Renderer& renderer, const WorldView& view, std::span<const WorldRenderer* const> run) const override;

private:
    bool HasTrails() const;
    void DrawTrails(Renderer& renderer, const WorldView& view, const ParticleSystem& system, float largest) const;

    std::shared_ptr<Material> trailMaterial;
    mutable MeshBuffer particleMesh; // kept between frames
    mutable MeshBuffer trailMesh;
    mutable std::vector<LinePoint> trailPoints;
};

} // namespace Engine
