#pragma once
// Strict range tests for floats.
namespace Kestro::Skyrondel::Extensions {

class FloatExtension {
public:
    FloatExtension() = delete;
    static constexpr bool Between(float f, float min, float max) { return min < f && f < max; }
    static constexpr bool Outside(float f, float min, float max) { return !Between(f, min, max); }
};

} // namespace Kestro::Skyrondel::Extensions
