#pragma once
// Picks the next level for a difficulty: one whose range holds it, at random, preferring
// levels not played yet, else the closest one. Every level is played once before any
// repeats; after a give-up the levels of the ended run come back before those of the
// current run repeat. Levels that cannot be played are left out, each named in the log.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "framework/singletons/Singleton.h"

#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel {

class LevelSelector : public Utility::Singletons::Singleton<LevelSelector> {
public:
    using LevelData = SkyRondelEditor::Serialization::LevelData;

    // Chooses a level and moves it between the lists. Fails with InvalidOperationException
    // when there is no level at all.
    LevelData GetLevel(std::int32_t targetDifficulty);
    // A random record whose range holds the target (both ends included), else the one whose
    // midpoint is closest (the earliest on ties); the empty record for an empty list.
    static LevelData GetLevelFromList(std::int32_t targetDifficulty, const std::vector<LevelData>& levels);
    // |target - (start + end) / 2|, the halving on whole numbers.
    static std::int32_t GetDifficultyDifference(const LevelData& level, std::int32_t targetDifficulty);

    const std::vector<LevelData>& Unplayed() const { return unplayed; }
    const std::vector<LevelData>& SessionPlayed() const { return sessionPlayed; }
    const std::vector<LevelData>& RunPlayed() const { return runPlayed; }

private:
    friend class Utility::Singletons::Singleton<LevelSelector>;
    LevelSelector();
    void OnGiveUp();

    std::vector<LevelData> unplayed;
    std::vector<LevelData> sessionPlayed;
    std::vector<LevelData> runPlayed;
    Engine::Subscription giveUp;
};

} // namespace Kestro::Skyrondel
