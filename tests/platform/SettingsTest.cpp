#include "platform/Settings.h"

#include "support/TemporaryDirectory.h"
#include "engine/base/Exceptions.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Platform::Settings;

class SettingsTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory directory;
    std::filesystem::path defaults = Write("defaults.json", R"({"ServerUrl": "https://config.example", "Retries": 3,
        "Ratio": 0.5, "Verbose": false, "Key": "0aFf10"})");

    std::filesystem::path Write(const std::string& name, const std::string& content) {
        auto file = directory.Path() / name;
        std::ofstream(file) << content;
        return file;
    }
    // The message of the refusal, or a failure when the file was taken.
    std::string Refusal(const std::string& overrides) {
        try {
            Settings::Load(defaults, Write("run.json", overrides));
        } catch (const Engine::FormatException& e) {
            return e.what();
        }
        ADD_FAILURE() << "taken: " << overrides;
        return "";
    }
};

TEST_F(SettingsTest, OverridesReplaceOnlyTheMembersTheyHold) {
    Settings settings = Settings::Load(defaults, Write("run.json", R"({"Retries": 5, "Ratio": 2, "Verbose": true})"));
    EXPECT_EQ(settings.Integer("Retries"), 5);
    EXPECT_EQ(settings.Float("Ratio"), 2.0);
    EXPECT_TRUE(settings.Bool("Verbose"));
    EXPECT_EQ(settings.Text("ServerUrl"), "https://config.example");
    EXPECT_EQ(settings.HexBytes("Key"), (std::vector<std::uint8_t>{0x0a, 0xff, 0x10}));
    EXPECT_EQ(Settings::Load(defaults, std::nullopt).Integer("Retries"), 3);
}

TEST_F(SettingsTest, BadOverridesAreRefusedByNameWithoutTheirValues) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"ServerUrl": "x", "Unknown": "secret-1"})", "unknown setting 'Unknown'"},
        {R"({"ServerUrl": 42})", "setting 'ServerUrl' must be a text, not a whole number"},
        {R"({"Retries": 2.5})", "setting 'Retries' must be a whole number, not a number"},
        {R"({"Verbose": "secret-1"})", "setting 'Verbose' must be true or false, not a text"},
        {R"({"Key": ["secret-1"]})", "setting 'Key' must be a text, a number, true or false"},
        {R"({"Key": null})", "setting 'Key' must be a text, a number, true or false"},
        {R"({"Key": "secret-1)", "is not valid JSON"},
        {R"(["secret-1"])", "must hold one JSON object"},
    };
    for (const auto& [overrides, expected] : cases) {
        std::string message = Refusal(overrides);
        EXPECT_NE(message.find("run.json"), std::string::npos) << message;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        EXPECT_EQ(message.find("secret-1"), std::string::npos) << message;
    }
    EXPECT_THROW(Settings::Load(defaults, directory.Path() / "missing.json"), Engine::FormatException);
}

TEST_F(SettingsTest, ReadingAsTheWrongKindIsAnError) {
    Settings settings = Settings::Load(defaults, Write("run.json", R"({"Key": "0g", "ServerUrl": "abc"})"));
    EXPECT_THROW(settings.Text("Nothing"), Engine::KeyNotFoundException);
    EXPECT_THROW(settings.Integer("ServerUrl"), Engine::InvalidCastException);
    EXPECT_EQ(settings.Float("Retries"), 3.0); // a whole number reads as a float
    EXPECT_THROW(settings.HexBytes("Key"), Engine::FormatException);
    EXPECT_THROW(settings.HexBytes("ServerUrl"), Engine::FormatException); // odd length
}

TEST_F(SettingsTest, StoreAddressesMustBeHttpsOriginsWithoutAPath) {
    defaults = Write("stores.json", R"({"GoogleStoreUrl": "https://play.google.com"})");
    for (const char* taken : {"https://store.example", "https://store.example/", "https://store.example:8443"})
        EXPECT_EQ(Settings::Load(defaults, Write("run.json", std::string(R"({"GoogleStoreUrl": ")") + taken + "\"}")).Text("GoogleStoreUrl"), taken);
    for (const char* refused : {"http://store.example", "https://store.example/apps", "https://store.example?q=1",
                                "https://user@store.example", "https://", "https://store.example:", "store.example"}) {
        std::string message = Refusal(std::string(R"({"GoogleStoreUrl": ")") + refused + "\"}");
        EXPECT_NE(message.find("setting 'GoogleStoreUrl' must be an https origin without a path"), std::string::npos) << refused;
    }
    EXPECT_THROW(Settings::Load(Write("bad.json", R"({"SteamStoreUrl": "ftp://x"})"), std::nullopt), Engine::FormatException);
}

TEST_F(SettingsTest, TheSupportPageMustBeAnHttpsAddress) {
    defaults = Write("support.json", R"({"SupportUrl": "https://support.example"})");
    for (const char* taken : {"https://support.example/help", "https://support.example:8443/a/b?lang=en#top"})
        EXPECT_EQ(Settings::Load(defaults, Write("run.json", std::string(R"({"SupportUrl": ")") + taken + "\"}")).Text("SupportUrl"), taken);
    for (const char* refused : {"http://support.example/help", "https://support.example/a b", "https://user@support.example/",
                                "https:///help", "javascript:alert(1)", "file:///etc/passwd"}) {
        std::string message = Refusal(std::string(R"({"SupportUrl": ")") + refused + "\"}");
        EXPECT_NE(message.find("setting 'SupportUrl' must be an https address"), std::string::npos) << refused;
    }
}

TEST_F(SettingsTest, TheHeadlessVideoAnswerIsOneOfTheThreeResults) {
    defaults = Write("ads.json", R"({"AdHeadlessResult": "Finished"})");
    for (const char* taken : {"Finished", "Skipped", "Failed"})
        EXPECT_EQ(Settings::Load(defaults, Write("run.json", std::string(R"({"AdHeadlessResult": ")") + taken + "\"}")).Text("AdHeadlessResult"), taken);
    for (const char* refused : {"finished", "Finished ", ""})
        EXPECT_NE(Refusal(std::string(R"({"AdHeadlessResult": ")") + refused + "\"}").find("setting 'AdHeadlessResult' must be"),
                  std::string::npos) << refused;
}

TEST(BuiltInSettings, LoadAndHoldTheStartingMembers) {
    Settings::ResetCurrent();
    EXPECT_EQ(Settings::Current().Text("FirstScene"), "Loading");
    EXPECT_GT(Settings::Current().Integer("HttpConnectTimeoutSeconds"), 0);
    EXPECT_GT(Settings::Current().Integer("HttpTotalTimeoutSeconds"), 0);
    for (const char* store : Settings::HttpsOriginSettings) EXPECT_EQ(Settings::Current().Text(store).rfind("https://", 0), 0u);
}

} // namespace
