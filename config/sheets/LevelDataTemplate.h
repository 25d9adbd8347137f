#pragma once
// A row of the levels sheet (sheet 0); the level's id and name are the row's Id and Name.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/levels/ElementData.h"
#include "config/levels/PowerUpData.h"
#include "modules/configModule/ConfigItem.h"

namespace Kestro::Skyrondel::Config {

class LevelDataTemplate : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    std::vector<std::int32_t> DiamondTurnLimits = std::vector<std::int32_t>(3, 0);
    float DropDistance = 0;
    std::vector<SkyRondelEditor::Serialization::ElementData> Elements;
    std::int32_t MaxDifficulty = 0;
    std::int32_t MaxMoves = 69;
    std::int32_t MinDifficulty = 0;
    std::int32_t MinMoves = 5;
    std::vector<std::shared_ptr<SkyRondelEditor::Serialization::PowerUpData>> Powerups;
};

} // namespace Kestro::Skyrondel::Config
