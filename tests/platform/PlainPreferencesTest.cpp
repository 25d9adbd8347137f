/*
 * Checks the preference store, which keeps typed values in memory and writes them to a JSON file
 * on Save. Most tests change one instance, save it, and open a second on the same path to see what
 * really reached the disk. Loading tells two kinds of trouble apart: a file that is broken as a
 * whole is moved aside under ".bad", while a single number out of range costs only its own entry.
 */
#include "platform/PlainPreferences.h"

#include "support/TemporaryDirectory.h"
#include "engine/base/Exceptions.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "support/ConsoleCapture.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>

namespace {

using Platform::PlainPreferences;

class PlainPreferencesTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory directory;
    // Built from the directory, so it must stay declared after it: members are initialized in the
    // order of declaration.
    std::filesystem::path file = directory.Path() / PlainPreferences::FileName;

    void SaveSample() {
        PlainPreferences preferences(file);
        preferences.SetInt("lastTranslationModification", 1700000000);
        // 0.1 has no exact binary form, so the file must hold enough digits to give back the very
        // same float.
        preferences.SetFloat("volume", 0.1f);
        // Quotes, a line break and a non-ASCII letter test the escaping in both directions.
        preferences.SetString("PlayerId", "ab \"c\"\nü");
        preferences.Save();
    }
    void ExpectSample(const PlainPreferences& preferences) {
        EXPECT_EQ(preferences.GetInt("lastTranslationModification"), 1700000000);
        EXPECT_EQ(preferences.GetFloat("volume"), 0.1f);
        EXPECT_EQ(preferences.GetString("PlayerId"), "ab \"c\"\nü");
    }
};

TEST_F(PlainPreferencesTest, SurvivesARestartWithEachKindKept) {
    SaveSample();
    PlainPreferences reopened(file);
    ExpectSample(reopened);
    // A key read as another kind gives the fallback, as an absent one does.
    EXPECT_EQ(reopened.GetInt("PlayerId", -1), -1);
    // The float is not turned into text; the kind must match.
    EXPECT_EQ(reopened.GetString("volume", "none"), "none");
    EXPECT_EQ(reopened.GetInt("absent", 7), 7);

    reopened.DeleteKey("volume");
    EXPECT_FALSE(reopened.HasKey("volume"));
    EXPECT_TRUE(reopened.HasKey("PlayerId"));
    reopened.Save();
    // The checks above read memory; this one shows that Save also took the key out of the file.
    EXPECT_FALSE(PlainPreferences(file).HasKey("volume"));
}

TEST_F(PlainPreferencesTest, InterruptedWriteLeavesTheOldContent) {
    SaveSample();
    // A crash in the middle of a write leaves a partial new file beside the old one.
    auto partial = file;
    partial += ".new";
    std::ofstream(partial) << "{\"PlayerId\": {\"te";
    ExpectSample(PlainPreferences(file));

    // The next write does not use the leftover; the start of a run removes it.
    PlainPreferences preferences(file);
    preferences.SetInt("rated_game", 1);
    preferences.Save();
    EXPECT_EQ(PlainPreferences(file).GetInt("rated_game"), 1);
    // Only the leftover may go; the store beside it has to stay.
    Platform::RemoveStaleTemporaryFiles(directory.Path());
    EXPECT_FALSE(std::filesystem::exists(partial));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PlainPreferencesTest, FailedWriteIsLoggedOnceAndLeavesTheOldContent) {
    SaveSample();
    PlainPreferences preferences(file);
    preferences.SetInt("lastTranslationModification", 1);
    std::string errors;
    {
        TestSupport::ReportedErrors reported;
        TestSupport::FileSizeLimit full(16); // a disk about full: writes past 16 bytes fail
        preferences.Save();
        preferences.Save();
        // The text is copied out before the capture and the size limit end with the block, so the
        // checks below run without either.
        errors = reported.Text();
    }
    // Two failed saves give one line, so a store that is saved often does not fill the log while
    // the disk stays full.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.find("Could not save " + file.string()), 0u) << errors;
    EXPECT_EQ(preferences.GetInt("lastTranslationModification"), 1) << "the values stay in memory";
    ExpectSample(PlainPreferences(file));
}

// A directory where the file belongs would make every save fail.
TEST_F(PlainPreferencesTest, ADirectoryInPlaceOfTheFileIsMovedAside) {
    // The inner directory shows later that the whole tree was renamed and not emptied or replaced.
    std::filesystem::create_directories(file / "inside");
    PlainPreferences preferences(file);
    auto aside = file;
    aside += ".bad";
    EXPECT_TRUE(std::filesystem::is_directory(aside / "inside"));
    preferences.SetInt("a", 1);
    preferences.Save();
    EXPECT_EQ(PlainPreferences(file).GetInt("a"), 1);
}

TEST_F(PlainPreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // In turn: JSON that breaks off, valid JSON that is not an object, and an entry without a
    // kind. Any of them condemns the whole file.
    for (const char* damaged : {"{\"a\": {\"int\": ", "[1, 2]", "{\"a\": 5}"}) {
        auto aside = file;
        aside += ".bad";
        // Takes away the copy from the round before, so the comparison below reads the one made in
        // this round. In the first round there is nothing to remove, which is no error.
        std::filesystem::remove(aside);
        std::ofstream(file, std::ios::trunc) << damaged;
        PlainPreferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("a")) << damaged;
        std::ifstream kept(aside);
        std::string content((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(content, damaged);
        preferences.SetInt("a", 1);
        preferences.Save();
        EXPECT_EQ(PlainPreferences(file).GetInt("a"), 1);
    }
}

// A number its kind cannot hold loses that entry only: the device id and the other entries
// stay, and no value is written back that the next start would take for damage.
TEST_F(PlainPreferencesTest, AnEntryBeyondTheRangeOfItsKindIsDroppedAndTheRestKept) {
    // A float ends near 3.4e38, so 1e300 and -1e39 do not fit. An int covers -2147483648 to
    // 2147483647: the last case is just one too low, and 99999999999 would fit only in 64 bits.
    for (const char* entry : {R"({"float": 1e300})", R"({"float": -1e39})", R"({"int": 18446744073709551615})",
                              R"({"int": 99999999999})", R"({"int": -2147483649})"}) {
        std::ofstream(file, std::ios::trunc) << R"({"PlayerId": {"text": "device-1"}, "x": )" << entry
                                             << R"(, "rated_game": {"int": 1}})";
        PlainPreferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("x")) << entry;
        EXPECT_EQ(preferences.GetString("PlayerId"), "device-1") << entry;
        EXPECT_EQ(preferences.GetInt("rated_game"), 1) << entry;
        // No ".bad" file may appear, because the file as a whole is not damaged.
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad")) << entry;
    }
    PlainPreferences preferences(file);
    // JSON has no way to write infinity, so Save must not leave something that makes the next load
    // reject the file and lose PlayerId with it.
    preferences.SetFloat("x", std::numeric_limits<float>::infinity());
    preferences.Save();
    PlainPreferences reopened(file);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
    EXPECT_EQ(reopened.GetString("PlayerId"), "device-1");
}

TEST_F(PlainPreferencesTest, SharedStoreLivesInTheDataDirectory) {
    Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
    PlainPreferences::Shared().SetString("Aduid", "u1");
    PlainPreferences::Shared().Save();
    // Drops the shared instance, so the next call has to read the value from the file.
    PlainPreferences::ResetShared();
    EXPECT_EQ(PlainPreferences::Shared().GetString("Aduid"), "u1");
    // The instance belongs to the temporary directory, so it is dropped together with the option;
    // later tests then start from neither.
    PlainPreferences::ResetShared();
    Platform::DataDirectory::Reset();
}

} // namespace
