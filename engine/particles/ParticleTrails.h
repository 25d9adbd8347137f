#pragma once
// The trail points of a system's particles, kept beside the particles in the same order:
// per particle the last few positions it passed and when, newest last, in simulation space.
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {

class ParticleTrails {
public:
    static constexpr std::size_t PointsPerTrail = 16;

    struct Trail {
        std::array<Vector3, PointsPerTrail> points{};
        std::array<float, PointsPerTrail> born{};
        std::size_t first = 0; // oldest point in the ring
        std::size_t count = 0;
        bool active = false;

        Vector3 Point(std::size_t i) const { return points[(first + i) % PointsPerTrail]; }
        float Born(std::size_t i) const { return born[(first + i) % PointsPerTrail]; }
    };

    std::size_t Size() const { return trails.size(); }
    const Trail& At(std::size_t i) const { return trails[i]; }

    void Add(bool active);
    void RemoveAt(std::size_t i); // the last one moves into its place, as with the particles
    void Clear() { trails.clear(); }
    void Resize(std::size_t particles) { trails.resize(particles); }
    void Reserve(std::size_t particles) { trails.reserve(particles); }
    // Drops points older than `length` seconds, then adds the position when it lies at
    // least `spacing` from the newest point.
    void Record(std::size_t i, Vector3 position, float now, float length, float spacing);

private:
    std::vector<Trail> trails;
};

} // namespace Engine
