/*
 * Keeps a fixed ring of timed points for each particle, found by the particle's index, so adds and
 * removals here must mirror those of the particle list.
 */
#include "engine/particles/ParticleTrails.h"

namespace Engine {

void ParticleTrails::Add(bool active) {
    trails.emplace_back();
    trails.back().active = active;
}

void ParticleTrails::RemoveAt(std::size_t i) {
    if (i + 1 < trails.size()) trails[i] = trails.back();
    trails.pop_back();
}

void ParticleTrails::Record(std::size_t i, Vector3 position, float now, float length, float spacing) {
    Trail& trail = trails[i];
    if (!trail.active) return;
    while (trail.count > 0 && now - trail.born[trail.first] > length) {
        trail.first = (trail.first + 1) % PointsPerTrail;
        --trail.count;
    }
    if (trail.count > 0 && (position - trail.Point(trail.count - 1)).Magnitude() < spacing) return;
    // A full ring gives up its oldest point: from first 15, first wraps to 0 and the new point
    // lands in slot 15.
    if (trail.count == PointsPerTrail) {
        trail.first = (trail.first + 1) % PointsPerTrail;
        --trail.count;
    }
    const std::size_t slot = (trail.first + trail.count) % PointsPerTrail;
    trail.points[slot] = position;
    trail.born[slot] = now;
    ++trail.count;
}

} // namespace Engine
