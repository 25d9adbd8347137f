#pragma once
// A colour with 8-bit red, green, blue and alpha: one pixel of a texture.
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to 0..1 and rounded to the nearest byte.
inline Color32 ToColor32(const Color& color) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

inline Color ToColor(const Color32& color) {
    return {static_cast<float>(color.r) / 255.0f, static_cast<float>(color.g) / 255.0f, static_cast<float>(color.b) / 255.0f,
            static_cast<float>(color.a) / 255.0f};
}

} // namespace Engine
