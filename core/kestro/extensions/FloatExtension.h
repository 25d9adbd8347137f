#pragma once
// Rounding a float up to a multiple of a whole-number step.
#include <cstdint>

namespace Kestro::Extensions {

class FloatExtension {
public:
    FloatExtension() = delete;
    // The value rounded to the nearest integer (halves to even), then up to the next
    // multiple of numberStep, negative values included (-7.4 by 5 gives -5). A step of 0
    // throws DivideByZeroException; a result outside 32 bits OverflowException.
    static std::int32_t RoundToNextNumberStep(float value, std::int32_t numberStep);
};

} // namespace Kestro::Extensions
