#include "core/kestro/extensions/FloatExtension.h"

#include "core/math/CheckedInt.h"

#include <cmath>

namespace Kestro::Extensions {

using Skyrondel::Utility::Math::CheckedRemainder;
using Skyrondel::Utility::Math::ToInt32Checked;

std::int32_t FloatExtension::RoundToNextNumberStep(float value, std::int32_t numberStep) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(std::abs(rounded) < 9.3e18)) throw Engine::OverflowException(); // NaN too
    const std::int64_t a = ToInt32Checked(static_cast<std::int64_t>(rounded));
    std::int64_t r = CheckedRemainder(a, numberStep);
    if (r == 0) return static_cast<std::int32_t>(a);
    // A negative remainder is the distance down to the step below; the step above is one
    // step less far away.
    if (r < 0) r += numberStep;
    return ToInt32Checked(a + numberStep - r);
}

} // namespace Kestro::Extensions
