#pragma once
// Builds a decided level on the play field: chooses which elements carry a diamond, takes
// one element per record from the pool, then places the level's pickups.
#include "config/levels/ElementData.h"
#include "config/levels/LevelData.h"
#include "engine/math/Vector2.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::Skyrondel::Elements {

class LevelGenerator : public Utility::Singletons::SingletonBehaviour<LevelGenerator> {
public:
    // Every element stands this far from its record's place.
    static constexpr Engine::Vector2 ELEMENT_OFFSET{0, -10};

    void CreateLevel(const SkyRondelEditor::Serialization::LevelData& level);
    // Grows with the difficulty and the game's possible diamonds; at least "min_bonus_stars".
    static int DetermineDiamondCount();
    // Up to count indices, in random order, among the records whose number is not 1.
    static std::vector<int> DetermineDiamonds(const std::vector<SkyRondelEditor::Serialization::ElementData>& records, int count);

private:
    void CreatePickups(const SkyRondelEditor::Serialization::LevelData& level);
};

} // namespace Kestro::Skyrondel::Elements
