#include <gtest/gtest.h>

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

TEST(Executable, BadOptionExitsWithUsageStatus) { EXPECT_EQ(RunGame("--no-such-option"), 2); }

} // namespace
