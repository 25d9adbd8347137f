#include "engine/base/Random.h"

#include "engine/base/ResettableStatic.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {
constexpr std::uint32_t DefaultSeed = 5489u;
std::mt19937& Engine() {
    static ResettableStatic<std::mt19937> engine{std::mt19937{DefaultSeed}};
    return *engine;
}
} // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }
void Random::Reset() { Engine().seed(DefaultSeed); }
std::mt19937& Random::Source() { return Engine(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive < minInclusive) std::swap(minInclusive, maxExclusive);
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    return static_cast<float>(Engine()()) / static_cast<float>(std::mt19937::max());
}

Vector2 Random::InsideUnitCircle() {
    // The square root spreads the radius so that equal areas are equally likely.
    const float radius = std::sqrt(Value());
    const float angle = Range(0.0f, 2 * std::numbers::pi_v<float>);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

double Random::NextDouble() {
    return std::generate_canonical<double, 53>(Engine());
}

} // namespace Engine
