/*
 * Starts the built game as a separate process and judges it from outside, by its exit status,
 * printed text and the files it leaves. The cases expect 0 for a run that ends normally, 1 when a
 * scene cannot be built or a screenshot has no frame, and 2 when an option or the settings file is
 * refused. Tests that need files work in their own temporary directory, so saved data and written
 * settings do not carry over from one test to another.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TemporaryDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TestSupport::RunGame;

TEST(Executable, HeadlessRunStartsTheFirstSceneAndSavesPreferencesAtQuit) {
    TestSupport::TemporaryDirectory directory;
    auto dataDir = directory.Path() / "data";
    std::string printed;
    EXPECT_EQ(RunGame("--headless --frames 30 --data-dir " + dataDir.string(), &printed), 0);
    EXPECT_NE(printed.find("Scene 'Loading' loaded"), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "preferences.json"));
}

// An endless headless run (no frame limit) must end on SIGTERM as a window closes: cleanly,
// saving at quit, instead of running until it is killed.
TEST(Executable, AHeadlessRunEndsCleanlyOnTerminate) {
    TestSupport::TemporaryDirectory directory;
    auto dataDir = directory.Path() / "data";
    std::string printed;
    // timeout sends TERM after 3 seconds, and KILL 30 seconds later if the game still runs. With
    // --preserve-status it passes on the game's own status instead of its usual 124, so 0 means
    // that the game itself ended normally.
    EXPECT_EQ(TestSupport::RunCommand("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy timeout --preserve-status -k 30 -s TERM 3 " +
                                          std::string(SKYRONDEL_BINARY_PATH) + " --headless --data-dir " + dataDir.string(),
                                      &printed),
              0)
        << printed;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "preferences.json"));
}

TEST(Executable, AFirstSceneThatCannotBeBuiltEndsTheRunNamingIt) {
    TestSupport::TemporaryDirectory directory;
    auto settings = directory.Path() / "nowhere.json";
    std::ofstream(settings) << R"({"FirstScene": "Nowhere"})";
    std::string printed;
    // Status 1 rather than 2: the settings file is accepted, and the run fails only when the scene
    // it names has to be built.
    EXPECT_EQ(RunGame("--headless --frames 5 --settings " + settings.string() + " --data-dir " +
                          (directory.Path() / "data").string(), &printed), 1);
    EXPECT_NE(printed.find("'Nowhere'"), std::string::npos) << printed;
}

// The game reads the assets beside its executable when there are any: a linked copy of it
// gets the real assets except the scenes, where the start-up hands over to a broken scene.
TEST(Executable, ASceneTheStartUpHandsOverToThatCannotBeBuiltEndsTheRunNamingIt) {
    namespace fs = std::filesystem;
    TestSupport::TemporaryDirectory directory;
    const fs::path game = directory.Path() / "skyrondel";
    std::error_code linked;
    fs::create_hard_link(SKYRONDEL_BINARY_PATH, game, linked);
    if (linked) fs::copy_file(SKYRONDEL_BINARY_PATH, game);
    const fs::path assets = directory.Path() / "assets";
    fs::create_directories(assets / "scenes");
    // Everything but the scenes is linked to the real assets. The scenes directory is a separate
    // one made above, so the two files written below do not touch the originals.
    for (const auto& entry : fs::directory_iterator(SKYRONDEL_ASSETS_DIR))
        if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), assets / entry.path().filename());
    // Loading changes to Game on waking, and Game names a component type that does not exist, so
    // the failure comes only after the first scene has been built.
    std::ofstream(assets / "scenes" / "Loading.json") << R"({"objects": [{"name": "Changer", "components": [
        {"type": "SceneChanger", "fields": {"sceneName": "Game", "changeOnAwake": true}}]}]})";
    std::ofstream(assets / "scenes" / "Game.json") << R"({"objects": [{"name": "Broken", "components": [{"type": "No.Such.Component"}]}]})";

    std::string printed;
    EXPECT_EQ(TestSupport::RunCommand("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + game.string() +
                                          " --headless --unpaced --frames 30 --data-dir " + (directory.Path() / "data").string(),
                                      &printed),
              1);
    EXPECT_NE(printed.find("the scene 'Game' could not be started"), std::string::npos) << printed;
    EXPECT_NE(printed.find("No.Such.Component"), std::string::npos) << printed;
}

TEST(Executable, HeadlessScreenshotWritesTheLastFrameAtPortraitSize) {
    TestSupport::TemporaryDirectory directory;
    const auto path = directory.Path() / "shot.png";
    const std::string dataDir = " --data-dir " + (directory.Path() / "data").string();
    ASSERT_EQ(RunGame("--headless --frames 2 --screenshot " + path.string() + dataDir), 0);
    SDL_Surface* shot = IMG_Load(path.c_str());
    // Stops the test on a null surface, since the size checks below read through the pointer.
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
    // Removed so that the last check could only find a picture written by the second run.
    std::filesystem::remove(path);

    EXPECT_EQ(RunGame("--headless --frames 0 --screenshot " + path.string() + dataDir), 1); // no frame to write
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Executable, BadOptionExitsWithUsageStatus) { EXPECT_EQ(RunGame("--no-such-option"), 2); }

TEST(Executable, SettingsFileIsAppliedOrRefusedWithStatusTwo) {
    TestSupport::TemporaryDirectory directory;
    auto good = directory.Path() / "good.json";
    std::ofstream(good) << R"({"HttpTotalTimeoutSeconds": 5})";
    auto bad = directory.Path() / "bad.json";
    std::ofstream(bad) << R"({"HttpTotalTimeoutSeconds": "soon"})";
    std::string dataDir = " --data-dir " + (directory.Path() / "data").string();

    EXPECT_EQ(RunGame("--headless --frames 1 --settings " + good.string() + dataDir), 0);
    std::string printed;
    EXPECT_EQ(RunGame("--headless --frames 1 --settings " + bad.string() + dataDir, &printed), 2);
    EXPECT_NE(printed.find("'HttpTotalTimeoutSeconds'"), std::string::npos) << printed;
    // The message names the key but must not repeat the refused value.
    EXPECT_EQ(printed.find("soon"), std::string::npos) << printed;
    // A settings file that does not exist is refused like a bad one, not passed over in favour of
    // defaults.
    EXPECT_EQ(RunGame("--headless --frames 1 --settings " + (directory.Path() / "none.json").string() + dataDir, &printed), 2);
    EXPECT_NE(printed.find("none.json"), std::string::npos) << printed;
}

} // namespace
