#pragma once
// Per-particle random picks in 0..1, fixed for a particle's life: its seed mixed with one
// salt per setting, so the settings of one particle do not all pick alike.
#include <cstdint>

namespace Engine::ParticleRandom {

enum Salt : std::uint32_t {
    Size = 0x68e31da4u,
    Color = 0xb5297a4du,
    RotationX = 0x1b56c4e9u,
    RotationY = 0x4c6f7a1fu,
    RotationZ = 0x7fa5c0d3u,
    VelocityX = 0x2d3b91e7u,
    VelocityY = 0x5e9f2c41u,
    VelocityZ = 0x93c467a5u,
    Trail = 0xa2f1b6c9u,
    TrailColor = 0xc3d4e5f1u,
    TrailWidth = 0xd1e2f3a7u,
};

constexpr float Pick(std::uint32_t seed, Salt salt) {
    std::uint32_t h = seed ^ salt;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

} // namespace Engine::ParticleRandom
