/*
 * Runs the game binary as a child process and judges start-up by its exit status, its printed
 * lines and the files it leaves in a temporary data directory. The first tests work without
 * servers and cover unwritable disks, leftover files, locking, missing displays and damaged saves.
 * The OnlineStartup fixture adds local configuration and translation servers, reached through a
 * generated settings file. Its tests often run the game twice on one data directory, so that the
 * second start meets what the first one stored. The number of generated levels tells which
 * configuration was played: 1 for the download, 44 for the built-in copies.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/base/WholeFile.h"
#include "platform/DataDirectoryLock.h"
#include "support/ConfigTestServer.h"
#include "support/GameProcess.h"
#include "support/RefusingAddress.h"
#include "support/TemporaryDirectory.h"
#include "support/TranslationTestServer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ConfigModuleTesting::ConfigTestServer;

// Adds --headless for the caller and returns the exit status. Tests that need a windowed run, a
// shell limit or a changed environment call TestSupport directly instead.
int RunGame(const std::string& args, std::string& output) {
    return TestSupport::RunGame("--headless " + args, &output);
}

bool Printed(const std::string& printed, const std::string& line) { return printed.find(line) != std::string::npos; }

// Resumes one character after each match, so repeated lines are counted separately. Used where a
// message must appear exactly once, which Printed cannot show.
std::size_t Count(const std::string& printed, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = printed.find(line); at != std::string::npos; at = printed.find(line, at + 1)) ++count;
    return count;
}

TEST(Startup, OfflineTheGameStartsOnItsBuiltInCopies) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_TRUE(Printed(printed, "Could not download config")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_EQ(Count(printed, "Loading resource language data"), 1u) << printed;
    EXPECT_EQ(Count(printed, "Language Loaded"), 1u) << printed;
    EXPECT_TRUE(Printed(printed, " [ConfigModule] ")) << printed;
    EXPECT_FALSE(Printed(printed, "<color=")) << "markup on a pipe: " << printed;
    EXPECT_FALSE(Printed(printed, "Progress cannot be saved")) << printed;
}

// A full disk or a file size limit: nothing can be saved, yet the game plays.
TEST(Startup, WithNothingWritableTheGameStillReachesTheGameScene) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    // A file size limit of 0 still lets the game create files but not put a byte into them, so
    // failures come at the write and not at the open. This also works when the tests run as root,
    // where removing write permission would not.
    EXPECT_EQ(TestSupport::RunGame("--headless --frames 40 --data-dir " + directory.Path().string(), &printed,
                                   "ulimit -f 0"),
              0);
    // Later saves fail as well, yet the player is told once only.
    EXPECT_EQ(Count(printed, "Progress cannot be saved in this run"), 1u) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_EQ(Count(printed, "Could not save " + (directory.Path() / "sp").string()), 1u) << printed;
    // A failed save must also remove its temporary file, or each attempt could leave another one
    // behind.
    for (const auto& entry : fs::recursive_directory_iterator(directory.Path()))
        EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << "left behind: " << entry.path();
}

TEST(Startup, StaleTemporaryFilesOfCutShortWritesAreRemoved) {
    TestSupport::TemporaryDirectory directory;
    // Two name shapes are cleaned up: a plain .new ending, and .new followed by a further suffix.
    std::ofstream(directory.Path() / "sp.new") << "half";
    std::ofstream(directory.Path() / "preferences.json.new.a1B2c3") << "half";
    std::string printed;
    EXPECT_EQ(RunGame("--frames 5 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_FALSE(fs::exists(directory.Path() / "sp.new"));
    EXPECT_FALSE(fs::exists(directory.Path() / "preferences.json.new.a1B2c3"));
}

TEST(Startup, ASecondCopyOnTheSameDataDirectoryStopsWithStatusThreeTouchingNothing) {
    TestSupport::TemporaryDirectory directory;
    // The test process itself holds the lock while the game runs. Being declared after the
    // directory, the lock is destroyed before the directory is cleaned up.
    Platform::DataDirectoryLock running(directory.Path()); // as a first copy holds it
    ASSERT_EQ(running.Result(), Platform::DataDirectoryLock::Outcome::Held);
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 3);
    EXPECT_TRUE(Printed(printed, "another Skyrondel is already running with data directory " + directory.Path().string()))
        << printed;
    // The lock file comes from the lock held above. Finding nothing else shows that the second
    // copy stopped before it wrote a log, a save or a cache here.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory.Path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"skyrondel.lock"});
}

TEST(Startup, AHeadlessRunWhoseStartUpFailedExitsOneNamingTheCauseLast) {
    TestSupport::TemporaryDirectory directory;
    // With a limit of 0 seconds start-up is bound to run out of time, so the failure path is
    // reached without a slow or broken server.
    std::ofstream(directory.Path() / "settings.json") << R"({"StartupTimeoutSeconds": 0})";
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + (directory.Path() / "data").string() + " --settings " +
                          (directory.Path() / "settings.json").string(),
                      printed),
              1);
    // The added line break gives rfind something to find even when only one line was printed.
    // Starting at size - 2 skips the final line break: for "a\nb\n" the search finds the break
    // before b and the last line is "b\n". For empty output the subtraction wraps round to a
    // search from the end, and the last line is simply empty.
    const std::string lines = "\n" + printed;
    const std::string lastLine = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    EXPECT_TRUE(lastLine.starts_with("skyrondel: the game could not start: Start-up did not finish in time")) << printed;
    EXPECT_FALSE(Printed(printed, "=== START ===")) << "a failed start-up started the game: " << printed;
}

TEST(Startup, APreferencesDirectoryIsMovedAsideAndTheGameSavesAgain) {
    TestSupport::TemporaryDirectory directory;
    // A directory where the preferences file belongs can be neither read nor replaced by a file.
    // The child inside makes it non-empty and later proves that the whole directory was moved and
    // not recreated.
    fs::create_directories(directory.Path() / "preferences.json" / "in-the-way");
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0) << printed;
    EXPECT_TRUE(fs::is_directory(directory.Path() / "preferences.json.bad" / "in-the-way")) << printed;
    EXPECT_TRUE(fs::is_regular_file(directory.Path() / "preferences.json")) << printed;
}

// Without a display SDL would fall back to drawing nowhere and the game would seem to hang.
TEST(Startup, AWindowedRunWithoutADisplaySaysSoAndExitsOne) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    // SDL_VIDEODRIVER is removed along with the display variables, since a test machine often sets
    // it to dummy, which would hide the missing display. The dummy audio driver keeps sound out of
    // the result.
    EXPECT_EQ(TestSupport::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
                                                  "SDL_AUDIODRIVER=dummy ") +
                                          SKYRONDEL_BINARY_PATH + " --frames 5 --data-dir " + directory.Path().string(),
                                      &printed),
              1);
    EXPECT_TRUE(Printed(printed, "no display found: run with --headless, or set DISPLAY")) << printed;
    EXPECT_FALSE(Printed(printed, "XDG_RUNTIME_DIR")) << "a library's line before ours: " << printed;
}

// Headless, the sound mixes into SDL's dummy driver: the machine's sound system is never asked.
TEST(Startup, AHeadlessRunUsesNoSoundDeviceAndPrintsNoSoundLibraryLines) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    // SDL_AUDIODRIVER is removed so that the environment cannot choose the dummy driver; the game
    // has to select it by itself when headless.
    EXPECT_EQ(TestSupport::RunCommand(std::string("env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy ") + SKYRONDEL_BINARY_PATH +
                                          " --headless --frames 20 --data-dir " + directory.Path().string(),
                                      &printed),
              0);
    EXPECT_FALSE(Printed(printed, "ALSA")) << printed;
    EXPECT_FALSE(Printed(printed, "runs silent")) << printed;
}

TEST(Startup, ADamagedPreferenceFileIsKeptAsideAndTheGameStartsFresh) {
    TestSupport::TemporaryDirectory directory;
    std::ofstream(directory.Path() / "sp", std::ios::binary) << "not a save file";
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    // Starting fresh must not destroy the player's old file, so the unreadable one stays under a
    // .bad name.
    EXPECT_TRUE(fs::exists(directory.Path() / "sp.bad")) << printed;
}

// The game run against in-process configuration and translation servers named in a
// settings file, as a player's installation pointed at live servers would be.
class OnlineStartup : public ::testing::Test {
protected:
    // Offers one version with id 7 whose sheets are the built-in ones, except for Level, which is
    // cut down to a single level. The settings file comes last because it needs the addresses of
    // the two servers.
    void SetUp() override {
        config.SetVersionList("[" + ConfigTestServer::Version("7", "1.0.3", true, "2026-03-05T12:00:00Z") + "]");
        std::map<std::string, std::string> sheets;
        for (const char* name : {"Level", "Skins", "Colors", "Variables", "Notifications"})
            sheets[name] = *Engine::Resources::Load(std::string("Configs/") + name);
        sheets["Level"] = OneLevel;
        config.SetSheets(sheets);
        translations.SetTexts(Texts);
        std::ofstream(settingsDirectory.Path() / "settings.json")
            << R"({"WebServerUrl": ")" << config.BaseUrl() << R"(", "ApiToken": ")" << ConfigTestServer::Token
            << R"(", "TranslationUrl": ")" << translations.Url() << R"(", "TranslationApiKey": "KEY"})";
    }
    // Reuses the same data directory on each call, so a second Run in a test starts with the
    // sheets, cache index and texts of the first.
    int Run(std::string& printed) { return RunIn(data.Path(), printed); }
    int RunIn(const fs::path& dataDirectory, std::string& printed) {
        return RunGame("--frames 300 --data-dir " + dataDirectory.string() + " --settings " +
                           (settingsDirectory.Path() / "settings.json").string(),
                       printed);
    }
    fs::path Sheets() const { return data.Path() / "Config"; }
    fs::path CacheIndex() const { return data.Path() / "Cache" / "ConfigVersions" / "cache.json"; }

    // Holds a single level, so "generated 1 Levels" can only come from this sheet; the built-in
    // copies give 44.
    static constexpr const char* OneLevel =
        R"([{"Id": 7, "Name": "Downloaded", "MinDifficulty": 0, "MaxDifficulty": 100, "MinMoves": 1, "MaxMoves": 3,)"
        R"( "Elements": [{"ColorId": 1, "ShapeId": 0, "TrueNumber": 3, "x": 0, "y": 100}]}])";
    static constexpr const char* Texts =
        R"({"content":{"en":{"loading":"Downloaded loading"},"de":{"loading":"Heruntergeladen"}},"last_modified":null})";

    ConfigTestServer config;
    TestSupport::TranslationTestServer translations;
    TestSupport::TemporaryDirectory data;
    // Kept apart from the data directory, so that moving or damaging the data leaves the settings
    // in place.
    TestSupport::TemporaryDirectory settingsDirectory;
};

TEST_F(OnlineStartup, TheDownloadedConfigurationAndTextsAreStoredAndUsed) {
    std::string printed;
    EXPECT_EQ(Run(printed), 0);
    EXPECT_TRUE(Printed(printed, "Successfully downloaded config")) << printed;
    EXPECT_TRUE(Printed(printed, "generated 1 Levels")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    for (const char* name : {"level", "skins", "colors", "variables", "notifications"})
        EXPECT_TRUE(fs::exists(Sheets() / name)) << name;
    // The sheet is stored byte for byte as served, under a lower-case name.
    EXPECT_EQ(Engine::ReadWholeFile(Sheets() / "level"), OneLevel);
    const auto index = Engine::ReadWholeFile(CacheIndex());
    ASSERT_TRUE(index) << printed;
    // The cache index names the version by its quoted id, here 7.
    EXPECT_NE(index->find("\"7\""), std::string::npos) << *index;
    EXPECT_EQ(translations.textRequests, 1);
    const auto stored = Engine::ReadWholeFile(data.Path() / "translationData.txt");
    ASSERT_TRUE(stored) << printed;
    // Only the start is compared, up to the end of the English texts, so what is stored after them
    // may differ from what was served.
    EXPECT_TRUE(stored->starts_with(R"({"content":{"en":{"loading":"Downloaded loading"})")) << *stored;
}

TEST_F(OnlineStartup, ABrokenDownloadedSheetGivesWayToTheBuiltInCopies) {
    // The Skins condition lacks the value to compare with, so the sheet is valid JSON but fails
    // when its condition is parsed.
    config.SetSheets({{"Level", OneLevel}, {"Skins", R"([{"id": 0, "name": "classic", "condition": "levels_finished >="}])"},
                      {"Colors", "[]"}, {"Variables", "[]"}, {"Notifications", "[]"}});
    std::string printed;
    EXPECT_EQ(Run(printed), 0);
    EXPECT_TRUE(Printed(printed, "the built-in config is used instead")) << printed;
    // The Level sheet was sound, yet all 44 built-in levels are back: one broken sheet rejects the
    // whole download, so sheets of two origins are never mixed.
    EXPECT_TRUE(Printed(printed, "generated 44 Levels")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_FALSE(fs::exists(Sheets() / "skins")) << "the broken download is forgotten";
    const auto index = Engine::ReadWholeFile(CacheIndex());
    // Either no index was left or it no longer lists version 7; otherwise the next start would
    // trust the broken version again. The message may dereference index because it is only built
    // on failure, which requires an index.
    EXPECT_TRUE(!index || index->find("\"7\"") == std::string::npos) << *index;
}

// A stored sheet damaged on this machine: kept aside, and the version downloaded again.
TEST_F(OnlineStartup, ADamagedStoredSheetIsKeptAndItsVersionDownloadedAgain) {
    std::string printed;
    ASSERT_EQ(Run(printed), 0) << printed;
    // Cuts the JSON off after the first member, as an interrupted write might. The index still
    // lists version 7 as stored, so the damage shows only when the sheet is read.
    std::ofstream(Sheets() / "colors", std::ios::trunc) << "[{\"Id\": 0,";
    EXPECT_EQ(Run(printed), 0);
    EXPECT_TRUE(Printed(printed, "colors cannot be read")) << printed;
    EXPECT_TRUE(Printed(printed, "Downloading the config again")) << printed;
    EXPECT_TRUE(Printed(printed, "generated 1 Levels")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_EQ(Engine::ReadWholeFile(Sheets() / "colors.bad"), "[{\"Id\": 0,");
    EXPECT_TRUE(fs::exists(Sheets() / "colors"));
    // One request per run: the first download and the repair. A single request delivers the whole
    // set of sheets, and with an undamaged cache the second run would have made none.
    EXPECT_EQ(config.SheetRequests(), 2);
}

// A backup restored elsewhere, a new home directory: the cache moves with the directory.
TEST_F(OnlineStartup, AMovedDataDirectoryKeepsItsDownloadedConfiguration) {
    std::string printed;
    ASSERT_EQ(Run(printed), 0) << printed;
    TestSupport::TemporaryDirectory elsewhere;
    const fs::path moved = elsewhere.Path() / "restored";
    // The target does not exist yet, so the rename moves the whole directory under its new name.
    // Rename works only within one file system, which the two temporary directories have to share.
    fs::rename(data.Path(), moved);
    EXPECT_EQ(RunIn(moved, printed), 0);
    fs::rename(moved, data.Path()); // for the directory's own clean-up
    EXPECT_FALSE(Printed(printed, "lies outside the sheet directory")) << printed;
    EXPECT_TRUE(Printed(printed, "generated 1 Levels")) << printed;
    // Still the one request of the first run: the second start used the moved sheets. An index
    // that held absolute paths would point back to the old place and force a new download.
    EXPECT_EQ(config.SheetRequests(), 1);
}

// A download that fails plays the built-in copies, even with an earlier download stored.
TEST_F(OnlineStartup, AFailedDownloadPlaysTheBuiltInCopiesEvenWithACachedOne) {
    std::string printed;
    ASSERT_EQ(Run(printed), 0) << printed;
    TestSupport::RefusingAddress refusing;
    // Replaces the settings between the runs, so the second start finds the stored download but a
    // server address that refuses connections.
    std::ofstream(settingsDirectory.Path() / "settings.json", std::ios::trunc)
        << R"({"WebServerUrl": ")" << refusing.BaseUrl() << R"(", "ApiToken": ")" << ConfigTestServer::Token << R"("})";
    EXPECT_EQ(Run(printed), 0);
    EXPECT_TRUE(Printed(printed, "Could not download config")) << printed;
    // The stored sheet would have given 1 level, so 44 proves that it was passed over.
    EXPECT_TRUE(Printed(printed, "generated 44 Levels")) << printed;
    EXPECT_TRUE(fs::exists(Sheets() / "level")) << "the stored download stays for a later start";
}

} // namespace
