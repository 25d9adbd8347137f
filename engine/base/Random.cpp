/*
 * Keeps two process-wide Mersenne Twister streams, made on first use, and shapes their raw draws
 * into ints, floats, points and doubles. Seed and Reset set both together, while a draw moves only
 * its own stream.
 */
#include "engine/base/Random.h"

#include "engine/base/ResettableStatic.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {
constexpr std::uint32_t DefaultSeed = 5489u;
} // namespace

RandomStream& Random::Play() {
    static ResettableStatic<RandomStream> stream{RandomStream{DefaultSeed}};
    return *stream;
}

RandomStream& Random::Looks() {
    static ResettableStatic<RandomStream> stream{RandomStream{DefaultSeed}};
    return *stream;
}

void Random::Seed(std::uint32_t seed) {
    Play().Seed(seed);
    Looks().Seed(seed);
}

void Random::Reset() { Seed(DefaultSeed); }

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // Equal bounds return before the generator moves, so the call uses up no draw. Without this
    // line maxExclusive - 1 would fall below the minimum, which the distribution forbids.
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive < minInclusive) std::swap(minInclusive, maxExclusive);
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    // Unlike the int form, crossed bounds are not swapped: Range(5.0f, 2.0f) gives 5 and draws
    // nothing.
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomStream::Value() {
    return static_cast<float>(engine()) / static_cast<float>(std::mt19937::max());
}

Vector2 RandomStream::InsideUnitCircle() {
    // The square root spreads the radius so that equal areas are equally likely.
    const float radius = std::sqrt(Value());
    const float angle = Range(0.0f, 2 * std::numbers::pi_v<float>);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

double RandomStream::NextDouble() {
    return std::generate_canonical<double, 53>(engine);
}

} // namespace Engine
