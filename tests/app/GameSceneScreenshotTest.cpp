#include "support/GameProcess.h"
#include "support/SurfacePixels.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The game scene drawn by the scripted game, at two of its frames: the first level waiting
// for its shot, and the second with a ball in flight. The software renderer gives the same
// pixels on every run, so the pictures must match their references exactly. After a
// deliberate change in drawing or play, run with SKYRONDEL_UPDATE_REFERENCE_IMAGES=1 to
// rewrite them, and look at them first.
TEST(GameSceneScreenshot, TheScriptedGameDrawsTheSamePicturesAsItsReferences) {
    TestSupport::TemporaryDirectory directory;
    const std::string data = SKYRONDEL_TEST_DATA_DIR;
    for (const auto& [frames, name] : {std::pair{120, "game-scene-aiming"}, std::pair{780, "game-scene-shot"}}) {
        SCOPED_TRACE(name);
        const auto shot = directory.Path() / (std::string(name) + ".png");
        const auto dataDir = directory.Path() / ("data-" + std::string(name));
        std::string printed;
        ASSERT_EQ(TestSupport::RunGame("--headless --unpaced --seed 1 --input " + data + "/input/win-then-lose.json --frames " +
                                           std::to_string(frames) + " --screenshot " + shot.string() + " --data-dir " +
                                           dataDir.string(),
                                       &printed),
                  0)
            << printed;
        const std::string reference = data + "/render/" + name + ".png";
        if (std::getenv("SKYRONDEL_UPDATE_REFERENCE_IMAGES")) {
            std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        SDL_Surface* actual = IMG_Load(shot.c_str());
        SDL_Surface* expected = IMG_Load(reference.c_str());
        ASSERT_NE(actual, nullptr) << IMG_GetError();
        ASSERT_NE(expected, nullptr) << IMG_GetError();
        EXPECT_EQ(TestSupport::FirstDifference(actual, expected, 0), std::nullopt);
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
    }
}

} // namespace
