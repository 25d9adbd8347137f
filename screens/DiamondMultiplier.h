#pragma once
// The win-streak factor of collected diamonds, as far as gameplay needs it until the streak
// is built: the smallest factor the game allows, and never below 1.
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Diamonds {

class DiamondMultiplier : public Utility::Singletons::SingletonBehaviour<DiamondMultiplier> {
public:
    // The larger of 1 and "min_multiplier".
    int Factor() const;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
