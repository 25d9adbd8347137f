#pragma once
// Whether a level record can be played: the level change needs a lowest element to compute
// its drop, and elements can only move along a line or round a centre. A record that fails
// would leave the ball and the field locked for good, so it is never started.
#include "config/levels/LevelData.h"

#include <string>

namespace Kestro::Skyrondel::Levels {

// Empty for a playable level, else why it is not.
std::string WhyUnplayable(const SkyRondelEditor::Serialization::LevelData& level);

} // namespace Kestro::Skyrondel::Levels
