/*
 * Checks the counters of PlayerStats by raising the game's own events: wins, give-ups, diamond
 * changes, level starts and quitting. Some counters last for a run or a session, others are saved
 * in the file "scs" and survive a restart. The object subscribes to the events when it is created,
 * so the tests call Instance or Preload before raising anything they expect to be counted.
 */
#include "config/playerdata/PlayerStats.h"

#include "config/playerdata/TemplateVarContainer.h"
#include "config/playerdata/User.h"
#include "core/templating/TemplateParser.h"
#include "core/templating/TemplateVars.h"
#include "gameplay/GameManager.h"
#include "screens/GameOverScreen.h"
#include "support/EngineFixture.h"
#include "PlayerDataFixture.h"

#include <gtest/gtest.h>

using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::PlayerStats;
using Kestro::Skyrondel::User;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

namespace {

using PlayerStatsTest = PlayerDataTest;

void Win(int times = 1) {
    for (int i = 0; i < times; ++i) GameManager::OnWin->InstantInvoke();
}
void GiveUp() { GameOverScreen::OnGiveUp.Raise(); }
// SetDiamondCount takes a total, so the change is added to the current count first; a negative
// change stands for a purchase.
void AddDiamonds(std::int32_t change) { User::Current().SetDiamondCount(User::Current().DiamondCount() + change); }


TEST_F(PlayerStatsTest, RunsEndWithAGiveUpAndTheBestRunIsKept) {
    const PlayerStats& stats = PlayerStats::Instance();
    Win(2);
    GiveUp();
    Win(3);
    // The give-up closed the run of two wins, so the count is 3 and not 5.
    EXPECT_EQ(stats.RunLevelsFinished(), 3);
    EXPECT_EQ(stats.MaxLevelsFinished(), 3);
    EXPECT_EQ(stats.LastSessionMaxLevelsFinished(), 3);

    GiveUp();
    Win();
    EXPECT_EQ(stats.RunLevelsFinished(), 1);
    // This drops from 3 to 1 within one session: it follows the current run and is not the
    // session's best, which the name might suggest.
    EXPECT_EQ(stats.LastSessionMaxLevelsFinished(), 1);
    EXPECT_EQ(stats.MaxLevelsFinished(), 3);
}

TEST_F(PlayerStatsTest, WalletChangesAddUpPurchasesIncludedWhileTheBestRunSumStays) {
    const PlayerStats& stats = PlayerStats::Instance();
    AddDiamonds(30);
    AddDiamonds(-25);
    EXPECT_EQ(stats.RunCollectedStars(), 5);
    EXPECT_EQ(stats.SessionCollectedStars(), 5);
    EXPECT_EQ(stats.OverallCollectedStars(), 5);
    EXPECT_EQ(stats.LastSessionCollectedStars(), 5);
    // The best run sum keeps the peak of 30 reached before the purchase, although the run itself
    // now stands at 30 - 25 = 5.
    EXPECT_EQ(stats.MaxRunCollectedStars(), 30);

    GiveUp();
    AddDiamonds(4);
    EXPECT_EQ(stats.RunCollectedStars(), 4);
    // A give-up clears the run sum but not the session sum, hence 5 + 4 = 9.
    EXPECT_EQ(stats.SessionCollectedStars(), 9);
    EXPECT_EQ(stats.MaxRunCollectedStars(), 30);
    EXPECT_FALSE(Exists("scs")); // wallet changes wait for the next level start, win or quit
}

TEST_F(PlayerStatsTest, SavedOnWinsLevelStartsAndQuittingAndOnlyTheSavedCountersComeBack) {
    PlayerStats::Instance();
    AddDiamonds(12);
    GameManager::OnLevelStart.Raise();
    EXPECT_EQ(DecodedText("scs", "PlayerStatsKey", "PlayerStatsIv"),
              R"({"$type":"Kestro.Skyrondel.PlayerStats, Skyrondel.Game","OverallCollectedStars":12,"MaxLevelsFinished":0,)"
              R"("MaxRunCollectedStars":12,"LastSessionMaxLevelsFinished":0,"LastSessionCollectedStars":12})");
    // Deleting the file before each trigger makes its return proof that this trigger saved, not an
    // earlier one.
    Remove("scs");
    Win(2);
    EXPECT_TRUE(Exists("scs"));
    Remove("scs");
    Engine::Runtime::ApplicationQuit();
    EXPECT_TRUE(Exists("scs"));

    Restart();
    const PlayerStats& stats = PlayerStats::Instance();
    EXPECT_EQ(stats.RunLevelsFinished(), 0);
    EXPECT_EQ(stats.RunCollectedStars(), 0);
    EXPECT_EQ(stats.SessionCollectedStars(), 0);
    EXPECT_EQ(stats.OverallCollectedStars(), 12);
    EXPECT_EQ(stats.MaxLevelsFinished(), 2);
    EXPECT_EQ(stats.LastSessionMaxLevelsFinished(), 2);
    EXPECT_EQ(stats.LastSessionCollectedStars(), 12); // until the first wallet change
    // The first change after a restart replaces the saved 12 with the new session's sum of 1,
    // while the overall sum goes on to 12 + 1 = 13.
    AddDiamonds(1);
    EXPECT_EQ(stats.LastSessionCollectedStars(), 1);
    EXPECT_EQ(stats.OverallCollectedStars(), 13);
}

TEST_F(PlayerStatsTest, AFileLackingASavedCounterDoesNotLoadAndOnlyTheFreshObjectCounts) {
    // The text leaves out MaxLevelsFinished and is otherwise well formed, so the missing member
    // alone makes the load fail.
    WriteEncoded("scs",
                 R"({"$type":"Kestro.Skyrondel.PlayerStats, Skyrondel.Game","OverallCollectedStars":7,"MaxRunCollectedStars":1,)"
                 R"("LastSessionMaxLevelsFinished":0,"LastSessionCollectedStars":0})",
                 "PlayerStatsKey", "PlayerStatsIv");
    TestSupport::ReportedErrors errors;
    const PlayerStats& stats = PlayerStats::Instance();
    EXPECT_NE(errors.Text().find("MaxLevelsFinished"), std::string::npos) << errors.Text();
    // The 7 in the file is not taken over: a failed load gives a fresh object, not a partly filled
    // one.
    EXPECT_EQ(stats.OverallCollectedStars(), 0);
    EXPECT_TRUE(Exists("scs.bad"));

    // The object built while reading the damaged file never subscribed.
    EXPECT_EQ(GameManager::OnWin->Count(), 1);
    EXPECT_EQ(GameOverScreen::OnGiveUp.Count(), 1);
    EXPECT_EQ(User::OnDiamondCountChanged.Count(), 1);
}

TEST_F(PlayerStatsTest, ResetDeletesTheFileAndTheReplacedObjectStopsCounting) {
    const PlayerStats& old = PlayerStats::Instance();
    Win();
    ASSERT_TRUE(Exists("scs"));
    PlayerStats::Reset();
    EXPECT_FALSE(Exists("scs"));
    Win();
    // The win before the reset is gone, and the single subscriber below shows that the old object
    // no longer listens; otherwise each win would reach two objects.
    EXPECT_EQ(PlayerStats::Instance().MaxLevelsFinished(), 1);
    EXPECT_NE(&old, &PlayerStats::Instance());
    EXPECT_EQ(GameManager::OnWin->Count(), 1);
    EXPECT_EQ(Engine::Runtime::Quitting().Count(), 1);
}

TEST_F(PlayerStatsTest, PreloadLoadsTheStatisticsAndSaysSo) {
    TestSupport::LogCapture log;
    PlayerStats::Preload();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "loaded Kestro.Skyrondel.PlayerStats"));
    EXPECT_EQ(GameOverScreen::OnGiveUp.Count(), 1);
}

TEST_F(PlayerStatsTest, TemplateVariablesShowTheFiguresAndTheNextTenAsChallenge) {
    using Kestro::Skyrondel::TemplateVarContainer;
    PlayerStats::Instance();
    struct Case {
        std::int32_t runSum;
        std::int32_t challenge;
    };
    // The challenge is the next multiple of ten strictly above the figure: 9 gives 10, but 10
    // already gives 20, and 37 gives (37 / 10 + 1) * 10 = 40.
    for (Case c : {Case{0, 10}, Case{9, 10}, Case{10, 20}, Case{19, 20}, Case{37, 40}}) {
        // The give-up sets the run sum to zero, so the case's whole sum is added to the wallet
        // each time.
        GiveUp();
        AddDiamonds(c.runSum - PlayerStats::Instance().RunCollectedStars());
        EXPECT_EQ(TemplateVarContainer::StarsPerRun(), c.runSum);
        EXPECT_EQ(TemplateVarContainer::StarsPerRunChallenge(), c.challenge) << c.runSum;
    }
    EXPECT_EQ(TemplateVarContainer::LevelMaxPerRunChallenge(), 10);
    Win(20);
    EXPECT_EQ(TemplateVarContainer::LevelMaxPerRunChallenge(), 30);

    namespace Templating = Kestro::Skyrondel::Utility::Templating;
    Templating::TemplateVars::Setup();
    // The two sums of 75 come from the cases above, 0 + 9 + 10 + 19 + 37, because give-ups clear
    // neither the overall nor the session sum. The run figure of 37 is the last case alone.
    EXPECT_EQ(Templating::TemplateParser::Convert("$level_max_per_run $level_max_per_run_challenge $stars_per_run "
                                                  "$stars_per_run_challenge $stars_collected_overall "
                                                  "$stars_collected_session $level_max_session $skins_bought "
                                                  "$skins_missing_overall"),
              "20 30 37 40 75 75 20 0 0");
}

} // namespace
