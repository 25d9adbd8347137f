// Headless scripted runs of the rewarded video and notification stand-ins, as a new player
// would meet them: a video after a loss, the banner when it cannot be had, notifications
// while the game is in the background.
#include "support/GameProcess.h"
#include "support/SurfacePixels.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::string Inputs = std::string(SKYRONDEL_TEST_DATA_DIR) + "/input/";

std::string RunHeadless(const std::string& args, const std::filesystem::path& dataDir) {
    std::string log;
    EXPECT_EQ(TestSupport::RunGame("--headless --unpaced --seed 1 --data-dir " + dataDir.string() + " " + args, &log), 0) << log;
    return log;
}

// What the run logged after its loss.
std::string AfterLoss(const std::string& log) {
    const auto lost = log.find("=== LOST ===");
    EXPECT_NE(lost, std::string::npos) << log;
    return lost == std::string::npos ? "" : log.substr(lost);
}

// A win, a loss, a tap on Continue at frame 2400, two seconds more.
TEST(ScriptedRuns, ContinueAfterALossPlaysTheVideoAndPlayGoesOn) {
    TestSupport::TemporaryDirectory directory;
    const std::string after =
        AfterLoss(RunHeadless("--frames 2522 --input " + Inputs + "continue-after-loss.json", directory.Path() / "data"));
    const auto asked = after.find("Trying to read Ad: Video");
    EXPECT_NE(asked, std::string::npos) << after;
    EXPECT_NE(after.find("Ad finished: Finished", asked), std::string::npos) << after;
    EXPECT_EQ(after.find("Loading Level"), std::string::npos) << "the same level goes on:\n" << after;
}

// Offline the video fails at once and the banner slides in from the left edge; the shot is
// taken one second after the tap.
TEST(ScriptedRuns, OfflineContinueShowsTheNoInternetBanner) {
    TestSupport::TemporaryDirectory directory;
    const auto settings = directory.Path() / "offline.json";
    std::ofstream(settings) << R"({"NetworkReachable": false})";
    const auto shot = directory.Path() / "banner.png";
    const std::string after = AfterLoss(RunHeadless("--frames 2462 --settings " + settings.string() + " --screenshot " + shot.string() +
                                                " --input " + Inputs + "continue-after-loss.json",
                                            directory.Path() / "data"));
    std::size_t at = 0;
    for (const char* line : {"No Ad was prepared. Try to load an ad for 0s", "load timed out", "Ad finished: Failed"}) {
        at = after.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing in order:\n" << after;
    }
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    const TestSupport::Pixel bar = TestSupport::PixelAt(picture, 344, 290); // the banner's orange edge
    SDL_FreeSurface(picture);
    EXPECT_GT(bar.r, 200) << bar;
    EXPECT_LT(bar.b, 120) << bar;
}

// The win-then-lose script taps "Next" on the win screen four seconds after its win. Without
// that tap the screen waits: no next level in the 600 frames after the win.
TEST(ScriptedRuns, TheWinScreenWaitsForNextBeforeTheNextLevelComesIn) {
    TestSupport::TemporaryDirectory directory;
    const std::string log = RunHeadless("--frames 700 --input " + Inputs + "win-then-lose.json", directory.Path() / "data");
    std::size_t at = 0;
    for (const char* line : {"=== WIN ===", "Loading Level", "=== START ==="}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing in order:\n" << log;
    }

    std::ifstream script(Inputs + "win-then-lose.json");
    nlohmann::json events = nlohmann::json::parse(script), untapped = nlohmann::json::array();
    for (const auto& event : events)
        if (!(event.value("x", 0.0) == 168 && event.value("y", 0.0) == 604)) untapped.push_back(event); // the taps on Next
    ASSERT_EQ(untapped.size() + 2, events.size());
    const auto input = directory.Path() / "untapped.json";
    std::ofstream(input) << untapped.dump();
    const std::string waited = RunHeadless("--frames 781 --input " + input.string(), directory.Path() / "waited");
    const auto won = waited.find("=== WIN ===");
    ASSERT_NE(won, std::string::npos) << waited; // at frame 181
    EXPECT_EQ(waited.find("Loading Level", won), std::string::npos) << waited;
}

// A win, "3x" on the win screen with the stand-in video watched to the end, then "Next": the
// pile of 3 becomes 9, all in the counter when the next level starts.
TEST(ScriptedRuns, AWatchedVideoOnTheWinScreenTriplesTheWonDiamonds) {
    TestSupport::TemporaryDirectory directory;
    const auto settings = directory.Path() / "finished.json";
    std::ofstream(settings) << R"({"AdHeadlessResult": "Finished"})";
    const auto shot = directory.Path() / "next-level.png";
    const std::string log = RunHeadless("--frames 634 --settings " + settings.string() + " --screenshot " + shot.string() +
                                            " --input " + Inputs + "win-triple.json",
                                        directory.Path() / "data");
    const auto finished = log.find("Ad finished: Finished");
    ASSERT_NE(finished, std::string::npos) << log;
    static const std::regex extra(R"(\n6\r?\n)");
    EXPECT_TRUE(std::regex_search(log.substr(finished), extra)) << "the six extra diamonds:\n" << log;
    const auto started = log.rfind("=== START ===");
    ASSERT_NE(started, std::string::npos);
    EXPECT_GT(started, finished) << "the screenshot's frame starts the next level:\n" << log;

    // The counter's corner of the picture against its reference, which shows 9.
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Rect counter{324, 20, 200, 48};
    SDL_Surface* corner = SDL_CreateRGBSurfaceWithFormat(0, counter.w, counter.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_BlitSurface(picture, &counter, corner, nullptr);
    SDL_FreeSurface(picture);
    const std::string reference = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/win-triple-counter.png";
    if (std::getenv("SKYRONDEL_UPDATE_REFERENCE_IMAGES")) IMG_SavePNG(corner, reference.c_str());
    SDL_Surface* expected = IMG_Load(reference.c_str());
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    EXPECT_EQ(TestSupport::FirstDifference(corner, expected, 0), std::nullopt);
    SDL_FreeSurface(corner);
    SDL_FreeSurface(expected);
}

// Opened from a sale notification, the game later goes to the background.
TEST(ScriptedRuns, APauseSchedulesOneNotificationPerGroupAndTheLaunchIsReported) {
    TestSupport::TemporaryDirectory directory;
    const auto data = directory.Path() / "data";
    const std::string log = RunHeadless("--frames 660 --input " + Inputs + "pause-late.json --notification-data \" sale : 30 \"", data);
    EXPECT_NE(log.find("start pause"), std::string::npos) << log;

    std::ifstream file(data / "notifications.json");
    const nlohmann::json notifications = nlohmann::json::parse(file);
    ASSERT_EQ(notifications["scheduled"].size(), 3u) << "one per group of the built-in sheet";
    std::string texts;
    for (const auto& scheduled : notifications["scheduled"]) texts += scheduled["text"].get<std::string>() + "\n";
    EXPECT_EQ(texts.find('$'), std::string::npos) << texts;
    EXPECT_NE(texts.find("50 more diamonds"), std::string::npos) << texts;

    std::ifstream attribution(data / "attribution.jsonl");
    std::stringstream lines;
    lines << attribution.rdbuf();
    EXPECT_NE(lines.str().find(R"("call":"trackEvent","callbackParameters")"), std::string::npos) << lines.str();
    EXPECT_NE(lines.str().find(R"("eventToken":"nc5p0d")"), std::string::npos) << lines.str();
}

} // namespace
