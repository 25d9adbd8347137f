/*
 * Gathers the particles of one or more systems into a shared quad mesh, draws that mesh once, then
 * draws the trails of the last system in the run. A single draw is treated as a run of one, so
 * both entry points end in DrawBatch. The meshes are mutable members that are refilled on each
 * draw, so their contents matter only within one call.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

void ParticleSystemRenderer::DrawWorld(Renderer& renderer, const WorldView& view) const {
    const WorldRenderer* self = this;
    DrawBatch(renderer, view, {&self, 1});
}

bool ParticleSystemRenderer::HasTrails() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system && system->trails.enabled;
}

bool ParticleSystemRenderer::BatchesWith(const WorldRenderer& next) const {
    const auto* other = dynamic_cast<const ParticleSystemRenderer*>(&next);
    // Trails on next are not tested: it would then simply be the last of the run, where trails are
    // allowed.
    return other && other->DrawnMaterial() == DrawnMaterial() && !HasTrails();
}

void ParticleSystemRenderer::DrawBatch(Renderer& renderer, const WorldView& view,
                                       std::span<const WorldRenderer* const> run) const {
    if (run.empty()) return;
    const Material* material = DrawnMaterial();
    const ParticleCulling culling{view.VisibleWorld(), material ? material->Color().a : 1.0f};
    particleMesh.Clear();
    float largest = 0;
    float lastLargest = 0;
    for (const WorldRenderer* member : run) {
        const ParticleSystem* system = member->GetComponent<ParticleSystem>();
        // Reset for each member, so after the loop lastLargest belongs to the last one, whose
        // trails use it. With results 2 and 0.5, the shared texture is chosen for 2 and the trails
        // for 0.5.
        lastLargest = system ? BuildParticleQuads(*system, particleMesh, &culling) : 0;
        largest = std::max(largest, lastLargest);
    }
    DrawWorldMesh(renderer, view, particleMesh, MaterialTexture(renderer, material, largest * view.PixelsPerUnit()),
                  material);
    // Each member batched with the one before it, so all of them are particle renderers.
    const auto* last = static_cast<const ParticleSystemRenderer*>(run.back());
    if (const ParticleSystem* system = last->GetComponent<ParticleSystem>(); system && system->trails.enabled)
        last->DrawTrails(renderer, view, *system, lastLargest);
}

void ParticleSystemRenderer::DrawTrails(Renderer& renderer, const WorldView& view, const ParticleSystem& system,
                                        float largest) const {
    trailMesh.Clear();
    BuildParticleTrails(system, trailMesh, trailPoints);
    const Material* trail = trailMaterial.get();
    DrawWorldMesh(renderer, view, trailMesh, MaterialTexture(renderer, trail, largest * view.PixelsPerUnit()), trail);
}

} // namespace Engine
