/*
 * Runs the built game as a separate process with scripted input and a fixed seed, and compares the
 * logs of two runs as text. Clock times are masked first through WithoutTimeStamps, since they
 * differ even when play is the same. Each comparison is paired with a check that the log shows an
 * expected event, so two empty logs cannot pass. The last test instead feeds an input file that
 * the game must reject.
 */
#include "engine/assets/Resources.h"
#include "support/GameProcess.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// Turns "9:05:07" and "09:05:07.123" into the same placeholder and leaves the rest of the line to
// be compared. Durations of that shape are masked as well: "1.02:03:04" keeps only its "1." in
// front of the placeholder.
std::string WithoutTimeStamps(const std::string& log) {
    static const std::regex stamp(R"(\d{1,2}:\d{2}:\d{2}([.,]\d+)?)");
    return std::regex_replace(log, stamp, "<time>");
}

TEST(Determinism, TwoHeadlessRunsWithTheSameSeedAndInputLogTheSame) {
    TestSupport::TemporaryDirectory directory;
    const auto input = directory.Path() / "input.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it. The drag goes from (270, 800) to (200, 700) and is released at frame 8,
    // within the 40 frames run.
    std::ofstream(input) << R"([{"frame": 5, "pointer": 0, "type": "down", "x": 270, "y": 800},
        {"frame": 6, "pointer": 0, "type": "move", "x": 200, "y": 700},
        {"frame": 8, "pointer": 0, "type": "up", "x": 200, "y": 700}])";
    // Logs are compared only between runs of the same pacing. The empty string adds no option; its
    // first character is zero, which picks the label "paced".
    for (const char* pacing : {"", " --unpaced"}) {
        SCOPED_TRACE(*pacing ? "unpaced" : "paced");
        std::string logs[2];
        for (int run = 0; run < 2; ++run) {
            // Fresh, equal data directory contents for each run.
            const auto dataDir = directory.Path() / ("data" + std::to_string(run) + pacing);
            ASSERT_EQ(TestSupport::RunGame("--headless --frames 40 --seed 1234 --input " + input.string() +
                                               " --data-dir " + dataDir.string() + pacing,
                                           &logs[run]),
                      0)
                << logs[run];
        }
        // Shows that the seed option reached the game, which equal logs alone would not prove.
        EXPECT_NE(logs[0].find("Random seed 1234"), std::string::npos) << logs[0];
        EXPECT_EQ(WithoutTimeStamps(logs[0]), WithoutTimeStamps(logs[1]));
    }
}

// A shot every five seconds: the first, straight up, clears the first-shot level; the rest,
// up and to the left, leave the next level's field to come down to the floor.
TEST(Determinism, AScriptedGameWinsTheFirstLevelAndLosesTheNextTheSameWayTwice) {
    TestSupport::TemporaryDirectory directory;
    const std::string input = std::string(SKYRONDEL_TEST_DATA_DIR) + "/input/win-then-lose.json";
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own data directory, so progress saved by the first cannot change the
        // second.
        const auto dataDir = directory.Path() / ("data" + std::to_string(run));
        ASSERT_EQ(TestSupport::RunGame("--headless --unpaced --frames 2500 --seed 1 --input " + input + " --data-dir " +
                                           dataDir.string(),
                                       &logs[run]),
                  0)
            << logs[run];
    }
    std::size_t at = 0;
    for (const char* line : {"=== START ===", "=== WIN ===", "=== START ===", "=== LOST ==="}) {
        // The search resumes one character past the start of the previous match, so the second
        // START must come after the WIN.
        at = logs[0].find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing in order:\n" << logs[0];
        ++at;
    }
    EXPECT_EQ(WithoutTimeStamps(logs[0]), WithoutTimeStamps(logs[1]));

    // The winning flight is praised once, although it is scored at the win and at its turn end.
    static const std::regex praise(R"(destroy 100\.00 % => 10 points\r?\n.*distance \d+ => 0 points\r?\n.*10 points => message 2)");
    // The dot does not match a line break, so the pattern demands three consecutive log lines; the
    // distance between the iterators is the number of matches.
    const auto found = std::distance(std::sregex_iterator(logs[0].begin(), logs[0].end(), praise), std::sregex_iterator());
    EXPECT_EQ(found, 1) << logs[0];
    // The first and last positions agree when the line occurs once or not at all, and the count
    // above rules out the latter.
    for (const char* line : {"destroy 100.00 % => 10 points", "10 points => message 2"})
        EXPECT_EQ(logs[0].find(line), logs[0].rfind(line)) << line;
}

// A win, then twice a loss given up: the first give-up at once, the second (the third game)
// after its skippable video, which the headless stand-in answers as skipped.
TEST(Determinism, AScriptedGameGivesUpTwiceTheSecondTimeAfterAVideoTheSameWayTwice) {
    TestSupport::TemporaryDirectory directory;
    const auto settings = directory.Path() / "skipped.json";
    std::ofstream(settings) << R"({"AdHeadlessResult": "Skipped"})";
    const std::string input = std::string(SKYRONDEL_TEST_DATA_DIR) + "/input/give-up-twice.json";
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        const auto dataDir = directory.Path() / ("data" + std::to_string(run));
        ASSERT_EQ(TestSupport::RunGame("--headless --unpaced --frames 4600 --seed 1 --settings " + settings.string() +
                                           " --input " + input + " --data-dir " + dataDir.string(),
                                       &logs[run]),
                  0)
            << logs[run];
    }
    // The ad line must follow the second loss and precede the last start, which places the skipped
    // video between giving up and the new game.
    std::size_t at = 0;
    for (const char* line : {"=== START ===", "=== WIN ===", "=== START ===", "=== LOST ===", "=== START ===",
                             "=== LOST ===", "Ad finished: Skipped", "=== START ==="}) {
        at = logs[0].find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing in order:\n" << logs[0];
        ++at;
    }
    EXPECT_EQ(WithoutTimeStamps(logs[0]), WithoutTimeStamps(logs[1]));
}

// The game finds its assets beside its executable: a copy of both whose game scene holds one
// more effect, a particle system that draws from the looks stream on every frame, must play
// the scripted game out line for line as the game itself does.
TEST(Determinism, AnAddedLooksEffectChangesNoScriptedGame) {
    namespace fs = std::filesystem;
    TestSupport::TemporaryDirectory directory;
    const fs::path copy = directory.Path() / "game";
    fs::create_directories(copy);
    // The assets are copied, not linked, because the scene file is rewritten below and the game's
    // own must stay as it is.
    fs::copy(Engine::Resources::AssetsDirectory(), copy / "assets", fs::copy_options::recursive);
    std::error_code linkError;
    // A hard link cannot cross file systems; the error-code form reports this without throwing,
    // and a full copy takes its place.
    fs::create_hard_link(SKYRONDEL_BINARY_PATH, copy / "skyrondel", linkError);
    if (linkError) fs::copy_file(SKYRONDEL_BINARY_PATH, copy / "skyrondel");

    const fs::path scenePath = copy / "assets" / "scenes" / "Game.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(scenePath));
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "LooksProbe", "components": [
        {"type": "Engine.ParticleSystem", "fields": {
            "main": {"loop": true, "playOnAwake": true, "duration": 1,
                     "startLifetime": {"mode": "TwoConstants", "constantMin": 0.05, "constantMax": 0.2},
                     "startSpeed": {"mode": "TwoConstants", "constantMin": 0.1, "constantMax": 1},
                     "startSize": {"mode": "TwoConstants", "constantMin": 0.05, "constantMax": 0.1}},
            "emission": {"rateOverTime": {"constant": 60}},
            "shape": {"radius": 1}}}]})"));
    std::ofstream(scenePath) << scene.dump(1);

    const std::string input = std::string(SKYRONDEL_TEST_DATA_DIR) + "/input/win-then-lose.json";
    const std::string options = " --headless --unpaced --frames 2500 --seed 1 --input " + input + " --data-dir ";
    std::string plain, withEffect;
    ASSERT_EQ(TestSupport::RunGame(options + (directory.Path() / "data0").string(), &plain), 0) << plain;
    // Starts the copied executable by its path, with SDL's dummy drivers so that neither a display
    // nor a sound device is needed.
    ASSERT_EQ(TestSupport::RunCommand("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + (copy / "skyrondel").string() +
                                          options + (directory.Path() / "data1").string(),
                                      &withEffect),
              0)
        << withEffect;
    // Makes sure the script was played through to the loss: two logs that both stopped early could
    // match without covering the whole game.
    ASSERT_NE(plain.find("=== LOST ==="), std::string::npos) << plain;
    EXPECT_EQ(WithoutTimeStamps(plain), WithoutTimeStamps(withEffect));
}

TEST(Determinism, ABadInputFileIsRefusedBeforeTheGameStarts) {
    TestSupport::TemporaryDirectory directory;
    const auto input = directory.Path() / "input.json";
    // The entries go back from frame 2 to frame 1; the expected message names the second one,
    // counting from one.
    std::ofstream(input) << R"([{"frame": 2, "pointer": 0, "type": "down", "x": 1, "y": 1},
        {"frame": 1, "pointer": 0, "type": "up", "x": 1, "y": 1}])";
    std::string printed;
    EXPECT_EQ(TestSupport::RunGame("--headless --frames 5 --input " + input.string() + " --data-dir " +
                                       (directory.Path() / "data").string(),
                                   &printed),
              2);
    EXPECT_NE(printed.find("entry 2: frame 1 comes after frame 2"), std::string::npos) << printed;
    // The first scene's load line must be missing, which shows that the input was checked before
    // that scene was loaded.
    EXPECT_EQ(printed.find("Scene 'Loading' loaded"), std::string::npos) << printed;
}

} // namespace
