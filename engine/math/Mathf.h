#pragma once
// Float helpers for waves and wrapping, in 32-bit arithmetic.
#include <cmath>

namespace Engine::Mathf {

// t wrapped into [0, length).
inline float Repeat(float t, float length) {
    float wrapped = t - std::floor(t / length) * length;
    return wrapped < 0 ? 0 : (wrapped > length ? length : wrapped);
}

// A triangle wave: rises from 0 to length over length, falls back over the next length.
inline float PingPong(float t, float length) {
    return length - std::abs(Repeat(t, length * 2) - length);
}

} // namespace Engine::Mathf
