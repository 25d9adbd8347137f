#pragma once
// The base of each powerup kind: answers the kind test for the kind and every kind derived
// from it, so a non-stacking kind pushes out its relatives too.
#include "gameplay/powerups/Powerup.h"

namespace Kestro::Skyrondel::Powerups {

template <class Kind>
class PowerupKind : public Powerup {
public:
    bool IsKindOf(const Powerup& carried) const override { return dynamic_cast<const Kind*>(&carried) != nullptr; }
};

} // namespace Kestro::Skyrondel::Powerups
