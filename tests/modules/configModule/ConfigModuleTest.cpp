/*
 * Exercises ConfigModule without a server: reading sheets from text, files and resources, finding
 * rows, writing sheets out, and validating or clearing the cached version records. The fixture
 * registers the module on a temporary data directory and collects the reasons carried by loading
 * and writing events, since some failures show only there and others also throw. Most tests load
 * the same three rows under a numeric sheet id and look them up through that id. Row and OtherRow
 * are two reflected row types, so that lookups by the wrong type can be tried as well.
 */
#include "modules/configModule/ConfigModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/extensions/StringExtensions.h"
#include "engine/base/WholeFile.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "modules/core/ModuleManager.h"
#include "platform/DataDirectory.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

namespace ConfigModuleTesting {

class Row : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    // No test data contains 7, so a field that was not read from the JSON would show up as this
    // default.
    std::int32_t value = 7;
};

// Has no field of its own; it exists to ask for a sheet of Row under a different type.
class OtherRow : public Kestro::Modules::ConfigModule::ConfigItem {};

} // namespace ConfigModuleTesting

ENGINE_REFLECT(ConfigModuleTesting::Row, "ConfigModuleTesting.Row", Engine::ModuleNames::Modules) {
    // The field is registered under the key that the JSON rows use. The base type is named as
    // well, so that the inherited members belong to the reflected type.
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>().Field("value", &ConfigModuleTesting::Row::value);
}
ENGINE_REFLECT(ConfigModuleTesting::OtherRow, "ConfigModuleTesting.OtherRow", Engine::ModuleNames::Modules) {
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>();
}

namespace {

namespace fs = std::filesystem;
using namespace Kestro::Modules::ConfigModule;
using ConfigModuleTesting::OtherRow;
using ConfigModuleTesting::Row;
using Engine::ConsoleSeverity;
using Kestro::Extensions::StringExtensions;

// Id 1 occurs twice with values 10 and 30, so a lookup shows which of the two wins. The second row
// has no Name.
constexpr const char* Rows = R"([{"Id": 1, "Name": "one", "value": 10}, {"Id": 2, "value": 20}, {"Id": 1, "value": 30}])";

class ConfigModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        module = Engine::GameObject::Create("Loader")->AddComponent<ConfigModule>();
        // Registering creates the Config directory and the version cache that the helpers below
        // write to, so the data directory has to be set before it.
        Kestro::Modules::Core::ModuleManager::RegisterModule<ConfigModule>(module);
        module->ShowDebugLogs(true);
        // Only the reason is kept, in order of arrival, so a test can compare the whole list.
        module->SetConfigLoadingHandler(module->ConfigLoadingHandler().Combine(
            [this](IConfigModule&, const ConfigLoadingHandlerArgs& args) { loading.push_back(args.Reasons); }));
        module->SetConfigWritingHandler(module->ConfigWritingHandler().Combine(
            [this](IConfigModule&, const ConfigWritingHandlerArgs& args) { writing.push_back(args.Reasons); }));
    }
    fs::path SheetDirectory() const { return directory.Path() / "Config"; }
    void WriteSheetFile(const std::string& name, const std::string& text) const {
        std::ofstream(SheetDirectory() / name, std::ios::trunc) << text;
    }
    // A cached version record listing one sheet file as just written.
    void CacheVersionOf(const std::string& name) {
        VersionMeta meta;
        meta.id = "7";
        // The write time is dereferenced unchecked, so the sheet file must exist before this is
        // called. The path stored here is the full one, whereas a download records it relative to
        // the data directory.
        meta.LocalFiles.push_back({name, module->LocalFilePath, *CachedFile::LocalWriteTime(module->LocalFilePath + name)});
        module->VersionCache->AddToCache(meta.id, meta, "");
    }

    TestSupport::TemporaryDirectory directory;
    TestSupport::LogCapture log;
    ConfigModule* module = nullptr;
    std::vector<LoadingConfigFailReasons> loading;
    std::vector<WritingConfigFailReasons> writing;
};

TEST_F(ConfigModuleTest, RegisteringMakesTheSheetDirectoryAndTheVersionCache) {
    EXPECT_TRUE(fs::is_directory(SheetDirectory()));
    EXPECT_EQ(module->LocalFilePath, SheetDirectory().string() + "/");
    ASSERT_TRUE(module->VersionCache);
    EXPECT_EQ(module->VersionCache->PathToCache(), (directory.Path() / "Cache" / "ConfigVersions").string() + "/");
    // LocalFilePath already ends in a slash and another is added, hence the double one; the file
    // system treats both as one separator.
    EXPECT_EQ(module->GetLocalFilePath("level"), SheetDirectory().string() + "//level");
}

TEST_F(ConfigModuleTest, ReadsAPlainAScrambledAndAWholeSheetText) {
    const std::string scrambled = StringExtensions::Mask(StringExtensions::GetBytes(Rows));
    const std::string wholeSheet = std::string(R"({"Name": "whole", "ConfigItems": )") + Rows + "}";
    struct Case {
        std::string text;
        bool maskWarning;
        bool errorLogged;
    };
    // All three forms load the same rows and differ only in what they log: plain rows log nothing,
    // scrambled text logs a masking warning and an error, and a whole sheet object logs an error
    // although it loads.
    for (const Case& c : {Case{Rows, false, false}, Case{scrambled, true, true}, Case{wholeSheet, false, true}}) {
        // A capture for each case, so messages from an earlier form cannot satisfy or spoil the
        // checks of the next.
        TestSupport::LogCapture caseLog;
        auto sheet = module->LoadConfigFromString<Row>(c.text, 3);
        ASSERT_EQ(sheet->ConfigItems.size(), 3u);
        EXPECT_EQ(sheet->ConfigItems[1]->value, 20);
        EXPECT_EQ(sheet->ConfigItems[0]->Name(), "one");
        EXPECT_EQ(sheet->Id, 3);
        // The sheet's id is copied into each row, so a row can be traced back to its table.
        for (const auto& row : sheet->ConfigItems) EXPECT_EQ(row->ConfigTableId, 3);
        EXPECT_EQ(caseLog.Contains(ConsoleSeverity::Warning, "Cached configs were(n't) masked."), c.maskWarning);
        EXPECT_EQ(caseLog.Contains(ConsoleSeverity::Error, "[ConfigModule]"), c.errorLogged);
    }
}

TEST_F(ConfigModuleTest, GarbageRaisesAndLeavesNoSheetUnderTheId) {
    // A null list or a null row is no sheet either: readers of the rows would meet nulls.
    for (const char* text : {"this is no sheet", "", " null ", R"([{"Id": 1}, null])"}) {
        // Puts a good sheet under id 0 before each bad text, so the failed load has something to
        // drop. Keeping the old sheet would make the null check below fail.
        module->LoadConfigFromString<Row>(Rows, 0);
        EXPECT_ANY_THROW(module->LoadConfigFromString<Row>(text, 0)) << text;
        EXPECT_EQ(module->GetSheet<Row>(0), nullptr) << text;
    }
}

TEST_F(ConfigModuleTest, LookUpsFindTheFirstRowAndOnlyTheirRowType) {
    module->LoadConfigFromString<Row>(Rows, 0);
    // Two rows have Id 1; the first gives 10, the later one would give 30.
    EXPECT_EQ(module->GetConfig<Row>(0, 1)->value, 10);
    EXPECT_EQ(module->GetConfig<Row>(0, 5), nullptr);
    // Sheet 0 exists but holds Row objects, so asking for another row type gives null instead of a
    // wrongly typed sheet.
    EXPECT_EQ(module->GetSheet<OtherRow>(0), nullptr);
    EXPECT_EQ(module->GetAllSheets().size(), 1u);
    EXPECT_THROW(module->GetSheetName(9), Engine::KeyNotFoundException);
    EXPECT_THROW(module->GetConfigSize(), Engine::NotImplementedException);
}

TEST_F(ConfigModuleTest, SheetFileIsFoundByNameIgnoringCaseAndExtension) {
    WriteSheetFile("Level.json", R"([{"Id": 4}])");
    auto sheet = module->LoadConfigByName<Row>("level", 0);
    // The sheet takes the name that was asked for, not that of the file "Level.json".
    EXPECT_EQ(sheet->Name, "level");
    EXPECT_EQ(sheet->ConfigItems.at(0)->Id(), 4);
}

// With both files present only the exact name gives 5; a search that took the first match
// regardless of case could return 4.
TEST_F(ConfigModuleTest, TheExactFileNameWinsOverAnotherCase) {
    WriteSheetFile("Level.json", R"([{"Id": 4}])");
    WriteSheetFile("level", R"([{"Id": 5}])");
    EXPECT_EQ(module->LoadConfigByName<Row>("level", 0)->ConfigItems.at(0)->Id(), 5);
}

TEST_F(ConfigModuleTest, LoadingAnIdAlreadyInMemoryKeepsTheSheet) {
    WriteSheetFile("level", R"([{"Id": 5}])");
    auto first = module->LoadConfigFromString<Row>(Rows, 0);
    // Compares pointers: the sheet already in memory is handed back and the file is not read.
    // Loading from a string behaves differently and may reuse an id.
    EXPECT_EQ(module->LoadConfigByName<Row>("level", 0), first);
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning, "Config with id 0 already loaded to memory. No new config loaded!"));
}

TEST_F(ConfigModuleTest, MissingFileAndResourceRaiseTheLoadingEventAndFail) {
    EXPECT_ANY_THROW(module->LoadConfigByName<Row>("skins", 1));
    EXPECT_ANY_THROW(module->LoadConfigFromResources<Row>("Configs/NoSuchSheet", 2));
    // Both loads throw, but each raises its event first. A missing file is reported as
    // CannotReadFile and a missing resource as FileNotFound, in the order of the calls.
    EXPECT_EQ(loading, (std::vector<LoadingConfigFailReasons>{LoadingConfigFailReasons::CannotReadFile,
                                                               LoadingConfigFailReasons::FileNotFound}));
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning, "File with name\"skins\" missing."));
}

TEST_F(ConfigModuleTest, SheetNamesFromOutsideMustBePlainFileNames) {
    // Besides parent paths and separators, this covers the empty name, names with a leading dot
    // and the backslash, which Linux would accept in a file name.
    for (const char* name : {"", "../level", "a/b", "..", ".hidden", "x\\y"})
        EXPECT_THROW(module->GetLocalFilePath(name), Engine::ArgumentException) << name;
}

TEST_F(ConfigModuleTest, WritesSheetsAndReportsWhatCannotBeWritten) {
    // No sheet was loaded under id 4. Writing reports this through the event and does not throw.
    module->WriteToFile(module->LocalFilePath + "none", 4);
    EXPECT_EQ(writing, std::vector<WritingConfigFailReasons>{WritingConfigFailReasons::ConfigIdInvalid});

    module->LoadConfigFromString<Row>(Rows, 0);
    // Neither "out" nor "sheets" exists yet, so writing has to create both. The files are named
    // after the sheet id, here "0".
    const std::string target = (directory.Path() / "out" / "sheets").string() + "/";
    module->WriteAllToFiles(target);
    auto written = Engine::ReadWholeFile(target + "0");
    ASSERT_TRUE(written);
    module->SetMaskConfig(false);
    // Loaded under id 1 because the original is still in memory under id 0, so the rows counted
    // below must come from the file.
    auto reread = module->LoadConfigFromString<Row>(*written, 1); // the whole-sheet form
    EXPECT_EQ(reread->ConfigItems.size(), 3u);

    // A directory cannot be created below a regular file, whatever the permissions, so this
    // failure is the same for every user.
    std::ofstream(directory.Path() / "blocker") << "a file where a directory should be";
    module->WriteToFile((directory.Path() / "blocker" / "sheet").string(), 0);
    EXPECT_EQ(writing.back(), WritingConfigFailReasons::CannotCreateDirectory);
}

TEST_F(ConfigModuleTest, ValidationNoticesATouchedSheetFile) {
    // With no cached version there is nothing to compare, and that counts as valid.
    EXPECT_TRUE(module->ValidateConfig());
    WriteSheetFile("level", Rows);
    CacheVersionOf("level");
    EXPECT_TRUE(module->ValidateConfig());

    // Moves only the time and leaves the text alone, so validation has to go by the recorded write
    // time. Five seconds also show on file systems with coarse timestamps.
    fs::last_write_time(SheetDirectory() / "level", fs::last_write_time(SheetDirectory() / "level") + std::chrono::seconds(5));
    EXPECT_FALSE(module->ValidateConfig());
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Error, "File was touched! Cheater detected?"));
}

TEST_F(ConfigModuleTest, ClearCacheDeletesListedSheetsOnlyInsideTheSheetDirectory) {
    WriteSheetFile("level", Rows);
    WriteSheetFile("other", Rows);
    CacheVersionOf("level");
    const fs::path outside = directory.Path() / "precious";
    std::ofstream(outside) << "keep";
    VersionMeta evil;
    // The path starts with the sheet directory as text but leads one level up to "precious".
    // Comparing prefixes would let it through; the path has to be resolved first.
    evil.LocalFiles.push_back({"precious", module->LocalFilePath + "../", 0});
    module->VersionCache->AddToCache("evil", evil, "");

    module->ClearCache();

    EXPECT_FALSE(fs::exists(SheetDirectory() / "level"));
    // This file lies in the sheet directory but no record lists it, so clearing must leave it.
    EXPECT_TRUE(fs::exists(SheetDirectory() / "other"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Error, "lies outside the sheet directory"));
    // Both records are gone, including the one whose file was refused.
    EXPECT_TRUE(module->VersionCache->GetCachedEntities().empty());
}

TEST_F(ConfigModuleTest, AnUnreadableCachedRecordFailsValidation) {
    // Stores raw text in place of a serialized record. Validation must raise then, since returning
    // true would accept a version that it could not check.
    module->VersionCache->AddToCache("bad", std::string_view("not a record"), "");
    EXPECT_THROW(module->ValidateConfig(), Engine::Exception);
}

} // namespace
