#pragma once
// Identifiers drawn one after another from one permutation of 0 .. 2147483646, so that they
// do not repeat and look unordered.
#include "core/kestro/helper/MathUtilities.h"

#include <cstdint>

namespace KestroCore::Kestro::Helper {

class Uid {
public:
    Uid();
    std::int32_t Id() const { return id; }
    explicit operator std::int32_t() const { return id; }
    explicit operator std::uint32_t() const { return static_cast<std::uint32_t>(id); }

    static const KestroCore::Helper::MathUtilities::Permutation& Permutation();
    static std::int64_t Instances(); // identifiers made so far

private:
    std::int32_t id;
};

} // namespace KestroCore::Kestro::Helper
