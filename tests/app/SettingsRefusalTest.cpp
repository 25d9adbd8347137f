// A bad settings file stops the game with status 2 and a message naming the member, never
// an abort, before anything runs.
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TemporaryDirectory.h"

#include <fstream>
#include <string>
#include <utility>

namespace {

// One case of each class of refusal; every member's own cases are in the settings tests.
TEST(SettingsRefusal, BadSettingsExitTwoNamingTheMemberAndNeverAbort) {
    // The second member is raw JSON, pasted unquoted into the file, so string values carry their
    // own quotes. Several numbers are valid JSON but fit no ordinary type: 1e400 exceeds a double,
    // 3.5e38 is just above the largest float (about 3.4e38), and the 21-digit number exceeds 64
    // bits.
    const std::pair<const char*, const char*> cases[] = {
        {"HttpConnectTimeoutSeconds", "1e400"},  {"HttpConnectTimeoutSeconds", "-5"},
        {"TranslationMaxBytes", "-1"},           {"HttpTotalTimeoutSeconds", "1.5"},
        {"AttributionAppSecret", "123456789012345678901"}, {"StartupTimeoutSeconds", "3.5e38"},
        {"SecurePrefsKey", R"("zz")"},          {"SecurePrefsKey", R"("00")"},
        {"SecurePrefsKey", R"("")"},            {"PlayerStatsIv", R"("zz")"},
        {"ConfigScrambleMask", R"("q")"},       {"DevelopMode", R"("yes")"},
    };
    TestSupport::TemporaryDirectory directory;
    const auto file = directory.Path() / "run.json";
    const std::string options = " --headless --frames 1 --data-dir " + (directory.Path() / "data").string() +
                                " --settings " + file.string();
    for (const auto& [name, bad] : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game reads it; truncation removes the case before.
        std::ofstream(file, std::ios::trunc) << "{\"" << name << "\": " << bad << "}";
        std::string printed;
        EXPECT_EQ(TestSupport::RunGame(options, &printed), 2) << name << " = " << bad << ": " << printed;
        EXPECT_NE(printed.find("setting '" + std::string(name) + "'"), std::string::npos) << name << " = " << bad << ": " << printed;
    }
    // The runs share one data directory, so a single check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "data" / "sp")) << "nothing ran";
}

TEST(SettingsRefusal, AMemberGivenTwiceIsNamed) {
    TestSupport::TemporaryDirectory directory;
    const auto file = directory.Path() / "run.json";
    // Both values are acceptable alone, so only the repetition can cause the refusal. The member
    // between them shows that repeats need not be adjacent.
    std::ofstream(file) << R"({"HttpConnectTimeoutSeconds": 5, "DevelopMode": false, "HttpConnectTimeoutSeconds": 6})";
    std::string printed;
    EXPECT_EQ(TestSupport::RunGame("--headless --frames 1 --settings " + file.string() + " --data-dir " + (directory.Path() / "data").string(), &printed), 2);
    EXPECT_NE(printed.find("setting 'HttpConnectTimeoutSeconds' is given twice"), std::string::npos) << printed;
}

} // namespace
