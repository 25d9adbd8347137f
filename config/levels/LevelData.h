#pragma once
// A level as the gameplay plays it, built from a levels sheet row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/levels/ElementData.h"
#include "config/levels/PowerUpData.h"
#include "engine/math/RangeInt.h"

namespace Kestro::SkyRondelEditor::Serialization {

struct LevelData {
    std::int32_t Id = 0;
    std::vector<std::int32_t> DiamondTurnLimits;
    Engine::RangeInt DifficultyRange;
    float DropDistance = 0;
    std::vector<ElementData> Elements;
    std::int32_t MaxMoves = 0;
    std::int32_t MinMoves = 0;
    std::string Name;
    std::vector<std::shared_ptr<PowerUpData>> Powerups;

    // The level being played; reading and writing copy the whole record.
    static LevelData Current();
    static void SetCurrent(const LevelData& value);
    // The empty record (Id 0) is not a level.
    bool IsValid() const { return Id != 0; }
};

} // namespace Kestro::SkyRondelEditor::Serialization
