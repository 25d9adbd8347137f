/*
 * Checks which level is chosen for a difficulty and how the selector remembers what was played.
 * GetLevelFromList works on a given list alone, while GetLevel draws on the configured levels and
 * moves its choice into the run. A give-up empties the run but keeps its levels as played in the
 * session, so they can be drawn again.
 */
#include "gameplay/LevelSelector.h"

#include "GameFlowFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "screens/GameOverScreen.h"

#include <set>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::LevelSelector;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using LevelData = LevelSelector::LevelData;

LevelData Ranged(std::int32_t id, std::int32_t start, std::int32_t end) {
    return ConfigManager::MakeLevelData(*Level(id, start, end));
}

std::vector<std::int32_t> Ids(const std::vector<LevelData>& levels) {
    std::vector<std::int32_t> ids;
    for (const auto& level : levels) ids.push_back(level.Id);
    return ids;
}

TEST(LevelSelection, ARangeHoldingTheTargetElseTheClosestMidpoint) {
    struct Case {
        std::int32_t target;
        std::vector<LevelData> levels;
        std::int32_t chosen;
    };
    // Midpoints are whole numbers, rounded down. For target 23 the ranges 10-21 and 30-31 count as
    // 15 and 30, at distances 8 and 7, so the second wins; exact midpoints would tie at 7.5 and
    // give the first.
    const Case cases[] = {
        {0, {Ranged(1, 0, 10), Ranged(2, 5, 15)}, 1},
        {42, {Ranged(1, 10, 20), Ranged(2, 60, 70)}, 2},
        {23, {Ranged(1, 10, 21), Ranged(2, 30, 31)}, 2},
        {50, {Ranged(1, 10, 20), Ranged(2, 80, 90)}, 1}, // a tie goes to the earlier
        // Sums and distances beyond an int's range.
        {2147483647, {Ranged(1, 0, 10), Ranged(2, 2147483600, 2147483640)}, 2},
        {-2147483647, {Ranged(1, 2147483600, 2147483640), Ranged(2, -10, 0)}, 2},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Engine::Random::Seed(seed);
            EXPECT_EQ(LevelSelector::GetLevelFromList(c.target, c.levels).Id, c.chosen) << c.target;
        }
    EXPECT_FALSE(LevelSelector::GetLevelFromList(0, {}).IsValid());
}

TEST_F(GameFlowTest, EveryLevelIsPlayedOnceAndAGiveUpBringsTheRunBack) {
    UseLevels({Level(1, 0, 100), Level(2, 0, 100), Level(3, 0, 100)});
    auto& selector = LevelSelector::Instance();
    std::set<std::int32_t> first;
    for (int i = 0; i < 3; ++i) first.insert(selector.GetLevel(50).Id);
    EXPECT_EQ(first.size(), 3u);
    const auto run = Ids(selector.RunPlayed());
    // With all three levels used up, the fourth call repeats one of them instead of failing.
    EXPECT_TRUE(first.count(selector.GetLevel(50).Id));
    EXPECT_EQ(Ids(selector.RunPlayed()), run) << "a repeat leaves the run as it was";

    GameOverScreen::OnGiveUp.Raise();
    EXPECT_TRUE(selector.RunPlayed().empty());
    EXPECT_EQ(Ids(selector.SessionPlayed()), run);
    selector.GetLevel(50);
    // The session held three levels and the run none. The level drawn again moves from one to the
    // other, which leaves two and one.
    EXPECT_EQ(selector.SessionPlayed().size(), 2u);
    EXPECT_EQ(selector.RunPlayed().size(), 1u);
}

TEST_F(GameFlowTest, LevelsThatCannotBePlayedAreLeftOutAndNamed) {
    auto scaling = Level(3, 0, 100);
    scaling->Elements[0].Movement = std::make_shared<Kestro::SkyRondelEditor::Serialization::ScalingData>();
    UseLevels({Level(1, 0, 100), Level(2, 0, 100, {}), scaling});
    // Only level 1 remains: level 2 has no elements and level 3 has a scaling movement.
    EXPECT_EQ(Ids(LevelSelector::Instance().Unplayed()), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "Level 2 is left out: it has no elements"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "Level 3 is left out"));
}

TEST_F(GameFlowTest, WithoutLevelsThereIsNothingToChoose) {
    // GetLevel throws here, whereas GetLevelFromList answers an empty list with an invalid level.
    EXPECT_THROW(LevelSelector::Instance().GetLevel(0), Engine::InvalidOperationException);
}

} // namespace
