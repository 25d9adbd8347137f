/*
 * Puts the music switch and the sound switch through the same tests, once for each. Under() turns
 * the parameter into the key, accessors and change event of one manager, and the tests work
 * through that record alone. The fixture points the data directory into a temporary one, so the
 * existence of the store file shows whether a write took place.
 */
#include "config/playerdata/SecurePrefs.h"
#include "engine/base/StaticReset.h"
#include "platform/DataDirectory.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxManager.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
using Kestro::Skyrondel::MusicManager;
using Kestro::Skyrondel::SfxManager;
using Kestro::Skyrondel::Serialization::SecurePrefs;

struct Switch {
    std::string key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    // Refers to the manager's own event, so that a listener added through it is heard when the
    // setter raises it.
    Engine::Event<bool>& changed;
};

class AudioSwitchTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    static Switch Under() {
        if (GetParam() == 0)
            return {MusicManager::ALLOW_MUSIC_KEY, &MusicManager::AllowMusic, &MusicManager::SetAllowMusic,
                    MusicManager::OnAllowMusicChanged};
        return {SfxManager::ALLOW_SFX_KEY, &SfxManager::AllowSfx, &SfxManager::SetAllowSfx, SfxManager::OnAllowSfxChanged};
    }
    static bool StoreWritten() { return std::filesystem::exists(Platform::DataDirectory::Get() / SecurePrefs::Filename); }

    TestSupport::TemporaryDirectory temporary;
};

TEST_P(AudioSwitchTest, UnstoredIsOnAndAnEqualWriteDoesNothing) {
    Switch under = Under();
    int raised = 0;
    under.changed.Add([&](bool) { ++raised; });

    EXPECT_TRUE(under.get());
    // Nothing is stored yet, but the switch already reads as on, so this write changes nothing.
    under.set(true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(StoreWritten());
}

TEST_P(AudioSwitchTest, ANewValueReachesListenersBeforeTheStoreAndSurvivesARestart) {
    Switch under = Under();
    ASSERT_TRUE(under.get());
    bool heard = true;
    bool storedWhileHeard = false;
    under.changed.Add([&](bool value) {
        heard = value;
        // The fallback is true, so true here means that the new false had not been stored when the
        // listener ran.
        storedWhileHeard = SecurePrefs::Get(under.key, true);
    });

    under.set(false);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(storedWhileHeard);
    EXPECT_TRUE(StoreWritten());

    // Plays a restart: the false read next has to come from the store.
    Engine::StaticReset::ResetAll();
    EXPECT_FALSE(Under().get());
}

INSTANTIATE_TEST_SUITE_P(MusicAndSound, AudioSwitchTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Music" : "Sound"; });

} // namespace
