#pragma once
// The triangles of a particle system in world units: one quad per particle, centred on it,
// its size wide, turned by its rotation about z, in its present colour, showing the tile of
// the texture sheet for its age; and the particle trails as lines from each particle back
// through its trail points. Appended to the buffers, so the particles of every system with
// the same material can share one buffer and one geometry call.
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Engine {

class ParticleSystem;

// What drawing may leave out: quads wholly outside `visible` (world units) and quads so
// transparent, their alpha times `alphaScale`, that they blend to nothing.
struct ParticleCulling {
    Rect visible;
    float alphaScale = 1;
};

// Returns the largest size among the quads added.
float BuildParticleQuads(const ParticleSystem& system, MeshBuffer& mesh, const ParticleCulling* culling = nullptr);
// `points` is working storage kept by the caller between frames.
void BuildParticleTrails(const ParticleSystem& system, MeshBuffer& mesh, std::vector<struct LinePoint>& points);

} // namespace Engine
