/*
 * Tests, normalises and samples a float interval, and registers its two fields under the names
 * scene descriptions use. The ends are taken as they stand, so a reversed interval contains
 * nothing yet still interpolates and samples.
 */
#include "core/math/Range.h"

#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

// Scene descriptions give a range as {"start": 0, "end": 1}.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Math::Range, "Kestro.Skyrondel.Utility.Math.Range", Engine::ModuleNames::Core) {
    using Kestro::Skyrondel::Utility::Math::Range;
    type.Struct().Field("start", &Range::start).Field("end", &Range::end);
}

namespace Kestro::Skyrondel::Utility::Math {

bool Range::Contains(float value, bool includeLimits) const {
    return includeLimits ? start <= value && value <= end : start < value && value < end;
}

float Range::InverseLerp(float value) const {
    // Equal ends would make the division below divide by zero.
    if (start == end) return 0;
    // From 10 to 0, the value 4 gives (4 - 10) / (0 - 10) = 0.6.
    const float t = (value - start) / (end - start);
    if (t < 0) return 0;
    if (t > 1) return 1;
    return t;
}

float Range::GetRandom() const { return GetRandom(Engine::Random::Play()); }
float Range::GetRandom(Engine::RandomStream& stream) const { return start + (end - start) * stream.Value(); }

std::string Range::ToString() const { return "(" + Engine::ToText(start) + "-" + Engine::ToText(end) + ")"; }

} // namespace Kestro::Skyrondel::Utility::Math
