/*
 * Runs the mapped counters through SecurePrefs and its file instead of the in-memory store, with
 * Restart() standing for a new session after which variables and mapping must be made again.
 */
#include "config/variables/SecurePrefsStore.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "../playerdata/PlayerDataFixture.h"
#include "VariableFixtures.h"
#include "config/playerdata/SecurePrefs.h"
#include "gameplay/GameManager.h"

namespace {

using namespace VariableFixtures;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Serialization::SecurePrefs;
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

using SecurePrefsStoreTest = PlayerDataTest;

// The file gives whole numbers back as 64-bit integers; the counters are 32-bit.
TEST_F(SecurePrefsStoreTest, SavedCountersComeBackAfterARestart) {
    CreateSheetVariables();
    MapInstance();
    ConfigMapping::Instance()->SetLevelsFinished(30);
    GameManager::OnWin->InstantInvoke();
    EXPECT_TRUE(Exists("sp"));

    Restart();
    CreateSheetVariables();
    MapInstance();
    EXPECT_EQ(ConfigMapping::Instance()->LevelsFinished(), 30);
    // Modifiers are left out of the file, so they start from the sheet again.
    EXPECT_FALSE(SecurePrefs::Has("movement_multiplier"));
}

TEST_F(SecurePrefsStoreTest, ASavedCounterOutOfRangeFailsTheBinding) {
    // 2^40 is far above the int32 limit of 2147483647. Narrowing happens when the value is loaded,
    // so MapInstance throws instead of cutting the number short.
    SecurePrefs::Set("levels_finished", Engine::Box(std::int64_t(1) << 40), true);
    Restart();
    CreateSheetVariables();
    EXPECT_THROW(MapInstance(), Engine::OverflowException);
}

} // namespace
