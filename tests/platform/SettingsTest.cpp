/*
 * Checks how settings are loaded: a file of defaults says which members exist and of which kind,
 * and an optional second file replaces some of them. Load refuses a bad file with a
 * FormatException that names the file and the setting, while the getters throw when a member is
 * missing or read as the wrong kind. The first group of tests uses small files of its own. The
 * second goes through the built-in defaults, so that a new member cannot be added without a
 * decision on what it must refuse.
 */
#include "platform/Settings.h"

#include "support/TemporaryDirectory.h"
#include "engine/base/Exceptions.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Platform::Settings;

class SettingsTest : public ::testing::Test {
protected:
    // Must come before defaults, whose initializer already writes into this directory.
    TestSupport::TemporaryDirectory directory;
    std::filesystem::path defaults = Write("defaults.json", R"({"ServerUrl": "https://config.example", "Retries": 3,
        "Ratio": 0.5, "Verbose": false, "Key": "0aFf10"})");

    // Opening the stream empties an existing file, so one name can be used again and again; each
    // load sees only the latest content.
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        auto file = directory.Path() / name;
        std::ofstream(file) << content;
        return file;
    }
    // The message of the refusal, or a failure when the file was taken.
    std::string Refusal(const std::string& overrides) {
        // Only a FormatException counts as a refusal. Another exception leaves the function and
        // fails the test.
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
    // 2 is a whole number but is taken for Ratio, whose default is 0.5; the reverse, 2.5 for
    // Retries, is refused.
    Settings settings = Settings::Load(defaults, Write("run.json", R"({"Retries": 5, "Ratio": 2, "Verbose": true})"));
    EXPECT_EQ(settings.Integer("Retries"), 5);
    EXPECT_EQ(settings.Float("Ratio"), 2.0);
    EXPECT_TRUE(settings.Bool("Verbose"));
    EXPECT_EQ(settings.Text("ServerUrl"), "https://config.example");
    // Hex digits may be in either case: "0aFf10" gives the three bytes 0a, ff and 10.
    EXPECT_EQ(settings.HexBytes("Key"), (std::vector<std::uint8_t>{0x0a, 0xff, 0x10}));
    EXPECT_EQ(Settings::Load(defaults, std::nullopt).Integer("Retries"), 3);
}

TEST_F(SettingsTest, BadOverridesAreRefusedByNameWithoutTheirValues) {
    // "secret-1" stands wherever a real value might, and the loop checks that no message repeats
    // it. The member given twice needs a check of its own, since a plain JSON parse would keep
    // just one of the two. 1e400 is beyond a double.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"ServerUrl": "x", "Unknown": "secret-1"})", "unknown setting 'Unknown'"},
        {R"({"ServerUrl": 42})", "setting 'ServerUrl' must be a text, not a whole number"},
        {R"({"Retries": 2.5})", "setting 'Retries' must be a whole number, not 2.5"},
        {R"({"Retries": 12345678901234567890123})", "setting 'Retries' must be a whole number within 64 bits"},
        {R"({"Ratio": 1e400})", "setting 'Ratio' holds a number too large to be read"},
        {R"({"Retries": 1, "Verbose": true, "Retries": 2})", "setting 'Retries' is given twice"},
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
    // A file that is named but absent is an error, unlike nullopt, which means that there are no
    // overrides.
    EXPECT_THROW(Settings::Load(defaults, directory.Path() / "missing.json"), Engine::FormatException);
}

TEST_F(SettingsTest, ReadingAsTheWrongKindIsAnError) {
    // Load takes both texts, as these two names have no form to keep; the error comes only when
    // they are read as hex. "0g" has an even length but a wrong digit.
    Settings settings = Settings::Load(defaults, Write("run.json", R"({"Key": "0g", "ServerUrl": "abc"})"));
    EXPECT_THROW(settings.Text("Nothing"), Engine::KeyNotFoundException);
    EXPECT_THROW(settings.Integer("ServerUrl"), Engine::InvalidCastException);
    EXPECT_EQ(settings.Float("Retries"), 3.0); // a whole number reads as a float
    EXPECT_THROW(settings.HexBytes("Key"), Engine::FormatException);
    EXPECT_THROW(settings.HexBytes("ServerUrl"), Engine::FormatException); // odd length
}

TEST_F(SettingsTest, StoreAddressesMustBeHttpsOriginsWithoutAPath) {
    // The setting must stand in the defaults, or the override would be refused as unknown.
    defaults = Write("stores.json", R"({"GoogleStoreUrl": "https://play.google.com"})");
    // A lone slash and a port are allowed, and the text comes back as written, with the slash
    // kept.
    for (const char* taken : {"https://store.example", "https://store.example/", "https://store.example:8443"})
        EXPECT_EQ(Settings::Load(defaults, Write("run.json", std::string(R"({"GoogleStoreUrl": ")") + taken + "\"}")).Text("GoogleStoreUrl"), taken);
    // In turn: wrong scheme, a path, a query, a user name, no host, a colon without a port, and no
    // scheme.
    for (const char* refused : {"http://store.example", "https://store.example/apps", "https://store.example?q=1",
                                "https://user@store.example", "https://", "https://store.example:", "store.example"}) {
        std::string message = Refusal(std::string(R"({"GoogleStoreUrl": ")") + refused + "\"}");
        EXPECT_NE(message.find("setting 'GoogleStoreUrl' must be an https origin without a path"), std::string::npos) << refused;
    }
    // The defaults are held to the same forms as the overrides.
    EXPECT_THROW(Settings::Load(Write("bad.json", R"({"SteamStoreUrl": "ftp://x"})"), std::nullopt), Engine::FormatException);
}

TEST_F(SettingsTest, TheSupportPageMustBeAnHttpsAddress) {
    defaults = Write("support.json", R"({"SupportUrl": "https://support.example"})");
    // Unlike a store address, this one may have a path, a query and a fragment.
    for (const char* taken : {"https://support.example/help", "https://support.example:8443/a/b?lang=en#top"})
        EXPECT_EQ(Settings::Load(defaults, Write("run.json", std::string(R"({"SupportUrl": ")") + taken + "\"}")).Text("SupportUrl"), taken);
    // Besides other schemes, a raw space, a user name and an empty host are refused.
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
    // The match is exact: case counts, and a space at the end is not trimmed.
    for (const char* refused : {"finished", "Finished ", ""})
        EXPECT_NE(Refusal(std::string(R"({"AdHeadlessResult": ")") + refused + "\"}").find("setting 'AdHeadlessResult' must be"),
                  std::string::npos) << refused;
}

const std::vector<std::string> CipherValues = {"SecurePrefsKey", "SecurePrefsIv", "PlayerStatsKey",
                                               "PlayerStatsIv", "AttributionSaveKey", "AttributionSaveIv"};

// Bad forms of text members, as JSON values. Texts without a form are listed as free.
std::map<std::string, std::vector<std::string>> TextForms() {
    // The values are raw JSON, so the inner quotes are part of them and they can be pasted behind
    // a member's name.
    std::map<std::string, std::vector<std::string>> forms = {
        {"ConfigScrambleMask", {R"("q")", R"("")", R"("abc")"}},
        {"FirstScene", {R"("")"}},
        {"SupportUrl", {R"("http://support.example")"}},
        {"AdHeadlessResult", {R"("finished")", R"("")"}},
    };
    // Not hex, one byte, no bytes, and 34 digits for 17 bytes, which is one more than 16.
    for (const auto& name : CipherValues) forms[name] = {R"("zz")", R"("00")", R"("")", R"("000102030405060708090a0b0c0d0e0f10")"};
    for (const char* name : {"AmazonStoreUrl", "AppleStoreUrl", "GoogleStoreUrl", "SteamStoreUrl"})
        forms[name] = {R"("https://store.example/app")"};
    for (const char* name : {"WebServerUrl", "DevelopWebServerUrl", "TranslationUrl", "TranslationEditorUrl"})
        forms[name] = {R"("ftp://server.example")", R"("server.example")"};
    return forms;
}

bool FreeText(const std::string& name) {
    static const std::set<std::string> free = {"ApiToken", "GameConfigVersion", "TranslationApiKey",
                                               "AttributionAppToken", "AttributionPureGameId", "AdGameId"};
    // rfind with position 0 tests for a prefix, so every name that begins with
    // AttributionEventToken is covered. For free texts only a value of the wrong kind is tried.
    return free.contains(name) || name.rfind("AttributionEventToken", 0) == 0;
}

// Numbers with a lower bound of 0 (time-outs and sizes).
bool NotNegative(const std::string& name) {
    // Asked for numbers only: BadValues returns earlier for texts, so AdGameId and
    // AdHeadlessResult do not get here despite their prefix.
    return name.find("Timeout") != std::string::npos || name == "TranslationMaxBytes" || name.rfind("Ad", 0) == 0;
}

// Picks the bad values by the kind of the default, then adds those that depend on the name. The
// results are JSON source, not parsed values, so that numbers such as 1e999 can be written at all.
std::vector<std::string> BadValues(const std::string& name, const nlohmann::json& value) {
    // 1 must not pass for true.
    if (value.is_boolean()) return {R"("yes")", "1"};
    if (value.is_string()) {
        std::vector<std::string> bad = {"42"};
        const auto forms = TextForms();
        // A text setting found neither among the forms nor among the free names fails here, which
        // forces a new member to be entered in one of the two.
        if (auto found = forms.find(name); found != forms.end()) bad.insert(bad.end(), found->second.begin(), found->second.end());
        else EXPECT_TRUE(FreeText(name)) << name << ": a text setting with no bad form in this table";
        return bad;
    }
    // A number in quotes is still a text, and 1e999 is beyond a double in either direction.
    std::vector<std::string> bad = {R"("10")", "1e999", "-1e999"};
    // The long number has 21 digits, more than 64 bits can hold. A default written as 3 counts as
    // a whole number here and one written as 3.0 does not, so the way it is written decides which
    // list applies.
    if (value.is_number_integer()) bad.insert(bad.end(), {"1.5", "123456789012345678901"});
    else bad.push_back("3.5e38"); // beyond a float
    if (NotNegative(name)) bad.push_back("-1");
    return bad;
}

// Every member of the built-in settings refuses a value of the wrong kind, out of its range
// and of a bad form, by name; a new member must be added to this table.
TEST(BuiltInSettings, EveryMemberRefusesAWrongKindARangeAndAFormByName) {
    std::ifstream defaults(Settings::DefaultsFile());
    // Parsed directly and not through Settings, because the test needs the names and kinds of all
    // members.
    const nlohmann::json members = nlohmann::json::parse(defaults);
    TestSupport::TemporaryDirectory directory;
    const auto file = directory.Path() / "run.json";
    for (const auto& [name, value] : members.items()) {
        for (const std::string& bad : BadValues(name, value)) {
            // The file holds this one member alone, so nothing else in it can cause the refusal.
            std::ofstream(file, std::ios::trunc) << "{\"" << name << "\": " << bad << "}";
            try {
                Settings::Load(Settings::DefaultsFile(), file);
                ADD_FAILURE() << name << " = " << bad << " was taken";
            } catch (const Engine::FormatException& e) {
                // The name is looked for in quotes, so a message about a longer name that contains
                // this one does not count.
                EXPECT_NE(std::string(e.what()).find("setting '" + name + "'"), std::string::npos) << name << " = " << bad << ": " << e.what();
            }
        }
    }
}

TEST(BuiltInSettings, LoadAndHoldTheStartingMembers) {
    // The current settings are shared by the process, so what an earlier test left there is
    // cleared first.
    Settings::ResetCurrent();
    EXPECT_EQ(Settings::Current().Text("FirstScene"), "Loading");
    // The lower bound for time-outs is 0, so the table above would not notice a built-in value of
    // 0; this line and the next do.
    EXPECT_GT(Settings::Current().Integer("HttpConnectTimeoutSeconds"), 0);
    EXPECT_GT(Settings::Current().Integer("HttpTotalTimeoutSeconds"), 0);
    for (const char* store : {"AmazonStoreUrl", "AppleStoreUrl", "GoogleStoreUrl", "SteamStoreUrl"}) EXPECT_EQ(Settings::Current().Text(store).rfind("https://", 0), 0u);
}

} // namespace
