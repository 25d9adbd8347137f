/*
 * Turns a level record into elements and pickups on the field. The difficulty sets how many
 * diamonds to hand out, a shuffle picks the record indices that get them, and each record is then
 * copied, shifted and marked before the pool supplies its element. Pickups follow once the
 * elements are in place.
 */
#include "gameplay/levels/LevelGenerator.h"

#include "config/variables/ConfigMapping.h"
#include "core/extensions/EnumerableExtension.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/logging/Log.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/levels/ElementFactory.h"
#include "gameplay/levels/factory/ElementPool.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::Elements::LevelGenerator;

ENGINE_REFLECT(LevelGenerator, "Kestro.Skyrondel.Elements.LevelGenerator", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<LevelGenerator>>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using SkyRondelEditor::Serialization::ElementData;
} // namespace

void LevelGenerator::CreateLevel(const SkyRondelEditor::Serialization::LevelData& level) {
    const auto diamonds = DetermineDiamonds(level.Elements, DetermineDiamondCount());
    auto& pool = Factory::ElementPool::Instance();
    for (std::size_t i = 0; i < level.Elements.size(); ++i) {
        // Works on a copy, so the level's own record keeps its place and building the level again
        // does not add the offset twice.
        ElementData record = level.Elements[i];
        record.SetLocalPos(record.LocalPos() + ELEMENT_OFFSET);
        record.hasDiamond = std::find(diamonds.begin(), diamonds.end(), static_cast<int>(i)) != diamonds.end();
        pool.GetElement(record);
    }
    CreatePickups(level);
}

void LevelGenerator::CreatePickups(const SkyRondelEditor::Serialization::LevelData& level) {
    // This is the factory of the Elements namespace, not the one in Factory that makes elements;
    // without it the level simply has no pickups.
    auto* factory = ElementFactory::Instance();
    if (!factory) return;
    for (const auto& powerup : level.Powerups)
        if (powerup) factory->CreatePowerupOrSkip(*powerup);
}

int LevelGenerator::DetermineDiamondCount() {
    const auto& mapping = *Mapping::Instance();
    const float most = DifficultyManager::Difficulty01() * static_cast<float>(mapping.PossibleBonusStars());
    // With difficulty 0.5 and 10 possible diamonds, most is 5, the draw lies between 3.3 and 5,
    // and rounding gives 3 to 5 before the minimum applies.
    const float drawn = Engine::Random::Range(0.66f * most, most);
    return std::max(static_cast<int>(std::nearbyint(drawn)), mapping.MinBonusStars());
}

std::vector<int> LevelGenerator::DetermineDiamonds(const std::vector<ElementData>& records, int count) {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].TrueNumber != 1) candidates.push_back(static_cast<int>(i));
    std::vector<int> chosen;
    for (int index : Utility::Extensions::EnumerableExtension::Shuffle(candidates)) {
        // A count of zero or less chooses nothing, and too few candidates give a shorter list.
        if (static_cast<int>(chosen.size()) >= count) break;
        chosen.push_back(index);
    }
    return chosen;
}

} // namespace Kestro::Skyrondel::Elements
