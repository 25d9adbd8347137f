#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/base/WholeFile.h"
#include "support/ConfigTestServer.h"
#include "support/GameProcess.h"
#include "support/TemporaryDirectory.h"
#include "support/TranslationTestServer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using ConfigModuleTesting::ConfigTestServer;

int RunGame(const std::string& args, std::string& output) {
    return TestSupport::RunGame("--headless " + args, &output);
}

bool Printed(const std::string& printed, const std::string& line) { return printed.find(line) != std::string::npos; }

TEST(Startup, OfflineTheGameStartsOnItsBuiltInCopies) {
    TestSupport::TemporaryDirectory directory;
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_TRUE(Printed(printed, "Could not download config")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
}

TEST(Startup, ADamagedPreferenceFileIsKeptAsideAndTheGameStartsFresh) {
    TestSupport::TemporaryDirectory directory;
    std::ofstream(directory.Path() / "sp", std::ios::binary) << "not a save file";
    std::string printed;
    EXPECT_EQ(RunGame("--frames 20 --data-dir " + directory.Path().string(), printed), 0);
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_TRUE(fs::exists(directory.Path() / "sp.bad")) << printed;
}

// The game run against in-process configuration and translation servers named in a
// settings file, as a player's installation pointed at live servers would be.
class OnlineStartup : public ::testing::Test {
protected:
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
    int Run(std::string& printed) {
        return RunGame("--frames 300 --data-dir " + data.Path().string() + " --settings " +
                           (settingsDirectory.Path() / "settings.json").string(),
                       printed);
    }
    fs::path Sheets() const { return data.Path() / "Config"; }
    fs::path CacheIndex() const { return data.Path() / "Cache" / "ConfigVersions" / "cache.json"; }

    static constexpr const char* OneLevel =
        R"([{"Id": 7, "Name": "Downloaded", "MinDifficulty": 0, "MaxDifficulty": 100, "MinMoves": 1, "MaxMoves": 3,)"
        R"( "Elements": [{"ColorId": 1, "ShapeId": 0, "TrueNumber": 3, "x": 0, "y": 100}]}])";
    static constexpr const char* Texts =
        R"({"content":{"en":{"loading":"Downloaded loading"},"de":{"loading":"Heruntergeladen"}},"last_modified":null})";

    ConfigTestServer config;
    TestSupport::TranslationTestServer translations;
    TestSupport::TemporaryDirectory data;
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
    EXPECT_EQ(Engine::ReadWholeFile(Sheets() / "level"), OneLevel);
    const auto index = Engine::ReadWholeFile(CacheIndex());
    ASSERT_TRUE(index) << printed;
    EXPECT_NE(index->find("\"7\""), std::string::npos) << *index;
    EXPECT_EQ(translations.textRequests, 1);
    const auto stored = Engine::ReadWholeFile(data.Path() / "translationData.txt");
    ASSERT_TRUE(stored) << printed;
    EXPECT_TRUE(stored->starts_with(R"({"content":{"en":{"loading":"Downloaded loading"})")) << *stored;
}

TEST_F(OnlineStartup, ABrokenDownloadedSheetGivesWayToTheBuiltInCopies) {
    config.SetSheets({{"Level", OneLevel}, {"Skins", R"([{"id": 0, "name": "classic", "condition": "levels_finished >="}])"},
                      {"Colors", "[]"}, {"Variables", "[]"}, {"Notifications", "[]"}});
    std::string printed;
    EXPECT_EQ(Run(printed), 0);
    EXPECT_TRUE(Printed(printed, "the built-in config is used instead")) << printed;
    EXPECT_TRUE(Printed(printed, "generated 44 Levels")) << printed;
    EXPECT_TRUE(Printed(printed, "Scene 'Game' loaded")) << printed;
    EXPECT_FALSE(fs::exists(Sheets() / "skins")) << "the broken download is forgotten";
    const auto index = Engine::ReadWholeFile(CacheIndex());
    EXPECT_TRUE(!index || index->find("\"7\"") == std::string::npos) << *index;
}

} // namespace
