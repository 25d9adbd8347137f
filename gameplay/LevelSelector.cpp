/*
 * Hands out levels from three lists so that repeats come as late as possible. The constructor
 * copies the playable levels into unplayed; GetLevel takes from there, then from sessionPlayed,
 * and moves each choice to runPlayed. A give-up turns the run's levels into session levels, which
 * makes them available again. Within a list, the difficulty range decides first and the distance
 * to its middle second.
 */
#include "gameplay/LevelSelector.h"

#include "config/moduleManagement/ConfigManager.h"
#include "core/extensions/EnumerableExtension.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "gameplay/levels/PlayableLevel.h"
#include "screens/GameOverScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace Kestro::Skyrondel {

namespace {

using Utility::Extensions::EnumerableExtension;

// Moves the first record with the chosen id from one list to the end of the other.
void Move(const LevelSelector::LevelData& chosen, std::vector<LevelSelector::LevelData>& from,
          std::vector<LevelSelector::LevelData>& to) {
    auto found = std::find_if(from.begin(), from.end(), [&](const auto& level) { return level.Id == chosen.Id; });
    if (found == from.end()) return;
    // The copy must come before the erase, which invalidates the iterator.
    to.push_back(*found);
    from.erase(found);
}

} // namespace

LevelSelector::LevelSelector() {
    for (const auto& level : ModuleManagement::ConfigManager::GetAllLevels()) {
        if (auto reason = Levels::WhyUnplayable(level); !reason.empty()) {
            Engine::Console::Report(Engine::ConsoleSeverity::Warning, fmt::format("Level {0} is left out: {1}", level.Id, reason));
            continue;
        }
        unplayed.push_back(level);
    }
    giveUp = UI::Popups::GameOverScreen::OnGiveUp.Subscribe([this] { OnGiveUp(); });
}

void LevelSelector::OnGiveUp() {
    // Levels still unplayed stay in their own list and keep their precedence over the ones added
    // here.
    sessionPlayed.insert(sessionPlayed.end(), runPlayed.begin(), runPlayed.end());
    runPlayed.clear();
}

LevelSelector::LevelData LevelSelector::GetLevel(std::int32_t targetDifficulty) {
    if (!unplayed.empty()) {
        LevelData chosen = GetLevelFromList(targetDifficulty, unplayed);
        Move(chosen, unplayed, runPlayed);
        return chosen;
    }
    if (!sessionPlayed.empty()) {
        LevelData chosen = GetLevelFromList(targetDifficulty, sessionPlayed);
        Move(chosen, sessionPlayed, runPlayed);
        return chosen;
    }
    if (runPlayed.empty()) throw Engine::InvalidOperationException("There is no level to choose from");
    // With the other two lists used up, levels repeat from this one without being moved. This goes
    // on until a give-up refills sessionPlayed.
    return GetLevelFromList(targetDifficulty, runPlayed);
}

LevelSelector::LevelData LevelSelector::GetLevelFromList(std::int32_t target, const std::vector<LevelData>& levels) {
    std::vector<LevelData> candidates;
    for (const auto& level : levels)
        if (level.DifficultyRange.start <= target && target <= level.DifficultyRange.End()) candidates.push_back(level);
    // The fallback below relies on an empty candidate list giving a record that is not valid.
    LevelData pick = EnumerableExtension::Random(candidates);
    if (pick.IsValid()) return pick;
    const LevelData* closest = nullptr;
    // The middle counts, not the nearer end. For target 42, the range 1..41 has its middle at 21
    // and is 21 away, while 44..50 has its middle at 47 and is 5 away, so the second wins.
    for (const auto& level : levels)
        if (!closest || GetDifficultyDifference(level, target) < GetDifficultyDifference(*closest, target)) closest = &level;
    return closest ? *closest : LevelData{};
}

std::int32_t LevelSelector::GetDifficultyDifference(const LevelData& level, std::int32_t target) {
    // In 64 bits: the sum of a range's ends, and its distance from the target, may pass an int's range.
    const std::int64_t middle = (level.DifficultyRange.start + level.DifficultyRange.End()) / 2;
    // A range of 10..21 has the middle 15, so target 40 is 25 away. The cap keeps a huge distance
    // from wrapping to a small or negative one in the cast.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::abs(target - middle), INT32_MAX));
}

} // namespace Kestro::Skyrondel
