/*
 * Converts the wait from float seconds to whole milliseconds once, at construction, so that the
 * node later compares plain integers with its stopwatch.
 */
#include "framework/tasks/sequencing/nodes/WaitForSecondsNode.h"

#include "engine/base/Exceptions.h"

#include <cmath>
#include <limits>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {
namespace {

std::int64_t WholeMilliseconds(float seconds) {
    if (std::isnan(seconds)) throw Engine::ArgumentException("The wait's seconds are not a number. (Parameter 'seconds')", "seconds");
    // 0.0625 seconds give 62.5 and become 62 in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(seconds * 1000.0f));
    // 2^63 itself is out of range; the largest double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    // Converting an out-of-range double to an integer is undefined, so both ends are cut off
    // first.
    if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

} // namespace

WaitForSecondsNode::WaitForSecondsNode(float seconds) : ms(WholeMilliseconds(seconds)) {}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
