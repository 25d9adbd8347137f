#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

void ParticleSystemRenderer::DrawWorld(Renderer& renderer, const WorldView& view) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    particleMesh.Clear();
    BuildParticleQuads(*system, particleMesh);
    float largest = 0;
    for (const Particle& p : system->Particles()) largest = std::max(largest, system->CurrentSize(p));
    const Material* material = DrawnMaterial();
    DrawWorldMesh(renderer, view, particleMesh, MaterialTexture(renderer, material, largest * view.PixelsPerUnit()),
                  material);
    if (!system->trails.enabled) return;
    trailMesh.Clear();
    BuildParticleTrails(*system, trailMesh, trailPoints);
    const Material* trail = trailMaterial.get();
    DrawWorldMesh(renderer, view, trailMesh, MaterialTexture(renderer, trail, largest * view.PixelsPerUnit()), trail);
}

} // namespace Engine
