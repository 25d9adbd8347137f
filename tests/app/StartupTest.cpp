#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

int RunGame(const std::string& args, std::string& output) {
    return TestSupport::RunGame("--headless " + args, &output);
}

TEST(Startup, OfflineTheGameStartsOnItsBuiltInCopies) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_NE(printed.find("Could not download config"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Scene 'Game' loaded"), std::string::npos) << printed;
}

TEST(Startup, ADamagedPreferenceFileIsKeptAsideAndTheGameStartsFresh) {
    TestSupport::TemporaryDirectory directory;
    std::ofstream(directory.Path() / "sp", std::ios::binary) << "not a save file";
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_NE(printed.find("Scene 'Game' loaded"), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "sp.bad")) << printed;
}

} // namespace
