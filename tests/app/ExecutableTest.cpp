#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>

namespace {

int RunGame(const std::string& args) {
    std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") + SKYRONDEL_BINARY_PATH +
                          " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, HeadlessRunEndsAfterItsFrames) { EXPECT_EQ(RunGame("--headless --frames 30"), 0); }

TEST(Executable, HeadlessScreenshotWritesTheLastFrameAtPortraitSize) {
    auto path = std::filesystem::temp_directory_path() / ("skyrondel-shot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    ASSERT_EQ(RunGame("--headless --frames 2 --screenshot " + path.string()), 0);
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);

    EXPECT_EQ(RunGame("--headless --frames 0 --screenshot " + path.string()), 1); // no frame to write
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Executable, BadOptionExitsWithUsageStatus) { EXPECT_EQ(RunGame("--no-such-option"), 2); }

} // namespace
