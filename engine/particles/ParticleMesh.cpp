/*
 * Turns the present state of a particle system into triangles in world x and y, dropping z. Quads
 * and trails are built separately; both ask the system for world position, size and colour, and
 * neither changes it. Quad corners go straight into the mesh, while a trail is first gathered as
 * line points and then handed to BuildLineMesh. Trails are matched to particles by index, so the
 * two lists must be in step when the trails are built.
 */
#include "engine/particles/ParticleMesh.h"

#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// Under a quarter of an 8-bit alpha step: drawn as no change at all.
constexpr float InvisibleAlpha = 0.25f / 255;

bool Culled(const ParticleCulling* culling, Vector2 centre, float half, float alpha) {
    if (!culling) return false;
    // The fade from outside counts too: alpha 0.01 at an alphaScale of 0.05 gives 0.0005, under
    // the limit of about 0.00098.
    if (alpha * culling->alphaScale < InvisibleAlpha) return true;
    // The turn is ignored and the farthest a corner can get is used, so a half size of 1 reaches
    // 1.41 and no visible corner is lost.
    const float reach = half * std::numbers::sqrt2_v<float>; // a turned square's corners
    const Rect& v = culling->visible;
    return centre.x + reach < v.x || centre.x - reach > v.x + v.width || centre.y + reach < v.y ||
           centre.y - reach > v.y + v.height;
}
} // namespace

float BuildParticleQuads(const ParticleSystem& system, MeshBuffer& mesh, const ParticleCulling* culling) {
    const TextureSheetAnimationModule& sheet = system.textureSheetAnimation;
    const int columns = sheet.enabled ? std::max(sheet.numTilesX, 1) : 1;
    const int rows = sheet.enabled ? std::max(sheet.numTilesY, 1) : 1;
    float largest = 0;
    for (const Particle& p : system.Particles()) {
        const Vector3 centre3 = system.WorldPosition(p.position);
        const Vector2 centre(centre3.x, centre3.y);
        const float size = system.CurrentSize(p);
        const float half = size / 2;
        const Color color = system.CurrentColor(p);
        if (Culled(culling, centre, std::abs(half), color.a)) continue;
        // Taken after the culling test, so left-out quads do not count and the result is 0 when
        // nothing was added.
        largest = std::max(largest, size);
        const float angle = p.rotation3D.z * std::numbers::pi_v<float> / 180.0f;
        const Vector2 right = Vector2(std::cos(angle), std::sin(angle)) * half;
        // Right turned a quarter counterclockwise; both are half edges, so centre plus or minus
        // each gives the corners.
        const Vector2 up(-right.y, right.x);
        const int frame = sheet.enabled ? sheet.FrameAt(p.NormalizedAge()) : 0;
        // FrameAt stays below columns times rows, which keeps the tile inside the texture: frame 5
        // of a 4 by 2 sheet is column 1, row 1, so u0 is 0.25 and v0 0.5.
        const float u0 = static_cast<float>(frame % columns) / static_cast<float>(columns);
        const float v0 = static_cast<float>(frame / columns) / static_cast<float>(rows);
        const float u1 = u0 + 1.0f / static_cast<float>(columns);
        const float v1 = v0 + 1.0f / static_cast<float>(rows);
        // Texture rows run downwards, world y upwards.
        const int topLeft = mesh.Add(centre - right + up, color, {u0, v0});
        const int topRight = mesh.Add(centre + right + up, color, {u1, v0});
        const int bottomRight = mesh.Add(centre + right - up, color, {u1, v1});
        const int bottomLeft = mesh.Add(centre - right - up, color, {u0, v1});
        mesh.Triangle(topLeft, topRight, bottomRight);
        mesh.Triangle(topLeft, bottomRight, bottomLeft);
    }
    return largest;
}

void BuildParticleTrails(const ParticleSystem& system, MeshBuffer& mesh, std::vector<LinePoint>& points) {
    const TrailModule& module = system.trails;
    if (!module.enabled) return;
    const ParticleTrails& trails = system.Trails();
    const auto particles = system.Particles();
    for (std::size_t i = 0; i < particles.size() && i < trails.Size(); ++i) {
        const ParticleTrails::Trail& trail = trails.At(i);
        if (!trail.active || trail.count == 0) continue;
        const Particle& p = particles[i];
        const float length = module.lifetime * p.startLifetime;
        const float width = module.sizeAffectsWidth ? system.CurrentSize(p) : 1.0f;
        const Color tint = module.inheritParticleColor ? system.CurrentColor(p) : Color::White();
        // Picked from the seed, not drawn anew, so a trail keeps its colour and width choice from
        // frame to frame.
        const float colorPick = ParticleRandom::Pick(p.randomSeed, ParticleRandom::TrailColor);
        const float widthPick = ParticleRandom::Pick(p.randomSeed, ParticleRandom::TrailWidth);
        auto add = [&](Vector3 at, float u) {
            const Vector3 world = system.WorldPosition(at);
            const Color c = module.colorOverTrail.Evaluate(u, colorPick);
            points.push_back({{world.x, world.y}, module.widthOverTrail.Evaluate(u, widthPick) * width,
                              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, u});
        };
        points.clear();
        // The line starts at the particle itself, which joins the trail to it even when the last
        // recorded point lies behind.
        add(p.position, 0);
        for (std::size_t k = trail.count; k-- > 0;) {
            const float age = system.Clock() - trail.Born(k);
            // With a length of 2 seconds, a point born 0.5 seconds ago sits at 0.25. Points past
            // the length stay at 1, and a zero length avoids the division.
            add(trail.Point(k), length > 0 ? std::min(age / length, 1.0f) : 1.0f);
        }
        BuildLineMesh(points, {}, mesh);
    }
}

} // namespace Engine
