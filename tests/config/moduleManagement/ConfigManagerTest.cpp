/*
 * Exercises how ConfigManager turns sheets into palettes, skins, notifications and levels, and how
 * it recovers when a download is unusable. The plain tests call a single conversion step with rows
 * built in memory. The fixture tests write sheet files into the module's folder and mostly call
 * Handle, which runs the download handler: a failed download converts the built-in copies, a
 * successful one the stored files, with the built-in copies as fallback. The results live in
 * static state, so tests that loop over several downloads reset it and run SetUp again before each
 * round.
 */
#include "ConfigFixture.h"

#include "config/playerdata/SecurePrefs.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "engine/assets/Resources.h"
#include "engine/base/WholeFile.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/Skin.h"
#include "support/ConfigSheets.h"

#include <chrono>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Modules::ConfigModule::ServerFailReasons;
using namespace std::chrono_literals;

TEST(ConfigManagerColors, ChannelsComeFromTheLowEightBitsOfEachNumber) {
    const Engine::Color orange = ConfigManager::GetColor({255, 128, 0});
    EXPECT_EQ(orange, Engine::Color(1, 128 / 255.0f, 0, 1));
    // 256 is 0x100, whose low eight bits are 0; 511 and -1 both end in eight set bits, which gives
    // 255 and so a channel of 1. Numbers out of range therefore wrap and are not clamped.
    EXPECT_EQ(ConfigManager::GetColor({256, 511, -1}), Engine::Color(0, 1, 1, 1));
    // Three numbers are required; a shorter list is an error and is not filled up with zeros.
    EXPECT_THROW(ConfigManager::GetColor({1, 2}), Engine::IndexOutOfRangeException);
}

TEST(ConfigManagerColors, ThePalettesStepPutsWhiteFirstAndKeepsTheSheetOrder) {
    TestSupport::LogCapture quiet;
    TestSupport::PaletteSheet sheet;
    // The ids come as 2, 0, 1, so sorting by id would show up in the check of the first palette
    // below.
    sheet.ConfigItems = {TestSupport::PaletteRow(2, {0, 0, 255}, {10, 10, 10}, {0, 0, 0}),
                         TestSupport::PaletteRow(0, {255, 0, 0}, {0, 0, 0}, {0, 255, 0}),
                         TestSupport::PaletteRow(1, {0, 255, 0}, {0, 0, 0}, {255, 255, 255})};
    ConfigManager::ConvertColors(sheet);

    const auto& palettes = ConfigManager::GetColorpallets();
    ASSERT_EQ(palettes.size(), 3u);
    EXPECT_EQ(palettes[0]->Id(), 2);
    for (const auto& palette : palettes) {
        // White plus the six colours of the row make seven.
        ASSERT_EQ(palette->Colors().size(), 7u);
        EXPECT_EQ(palette->GetColor(0), Engine::Color::White());
        EXPECT_EQ(palette->FloatId(), static_cast<float>(palette->Id()));
    }
    // Index 6 is the last colour of the row, here 0, 255, 0. The lookup goes by palette id, not by
    // position: id 0 is the second row.
    EXPECT_EQ(ConfigManager::GetColorpallet(0)->GetColor(6), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(ConfigManager::GetColorpallet(2)->FrameBottom(), ConfigManager::GetColor({10, 10, 10}));
    EXPECT_THROW(ConfigManager::GetColorpallet(3), Engine::KeyNotFoundException);

    TestSupport::PaletteSheet shortRow;
    // One colour with two channels is enough to fail the whole step; the error of GetColor reaches
    // the caller.
    shortRow.ConfigItems = {TestSupport::PaletteRow(5, {1, 2}, {0, 0, 0}, {0, 0, 0})};
    EXPECT_THROW(ConfigManager::ConvertColors(shortRow), Engine::IndexOutOfRangeException);
}

TEST(ConfigManagerValues, DelaysReadHoursMinutesAndSeconds) {
    // Minutes may exceed 59, so 0:90:0 is an hour and a half. A part that is no number counts as
    // 0, blanks and a plus sign are accepted, and a fourth part is ignored.
    const struct {
        const char* text;
        std::chrono::seconds delay;
    } cases[] = {{"1:30:00", 1h + 30min}, {"0:0:x", 0s}, {"0:90:0", 1h + 30min}, {" 2 :+5:7:99", 2h + 5min + 7s}};
    for (const auto& c : cases) EXPECT_EQ(ConfigManager::GetDelay(c.text), c.delay) << c.text;
    // Two parts are not read as minutes and seconds; the missing third part is an error.
    EXPECT_THROW(ConfigManager::GetDelay("5:00"), Engine::IndexOutOfRangeException);
}

TEST(ConfigManagerValues, SkinConditionsCountUpwards) {
    Kestro::Skyrondel::Config::SkinDataTemplate row;
    // Equality becomes at least: with == a player who has finished 11 levels would no longer meet
    // a condition of 10. Other comparisons, such as <= below, are left alone.
    row.condition = "levels_finished==10";
    EXPECT_EQ(ConfigManager::MakeSkinData(row).condition, "levels_finished>=10");
    row.condition = "levels_finished<=10";
    EXPECT_EQ(ConfigManager::MakeSkinData(row).condition, "levels_finished<=10");
}

TEST(ConfigManagerValues, NotificationGroupsKeepTheOrderOfFirstAppearance) {
    ConfigManager::Sheet<Kestro::Skyrondel::Config::NotificationTemplate> sheet;
    // Group 2 appears first and again last. Its rows a and c are gathered ahead of b from group 0,
    // which gives the order acb.
    for (auto [group, title] : {std::pair{2, "a"}, {0, "b"}, {2, "c"}}) {
        auto row = std::make_shared<Kestro::Skyrondel::Config::NotificationTemplate>();
        row->groupId = group;
        row->title = title;
        row->icon = "bell";
        row->delay = "0:1:0";
        sheet.ConfigItems.push_back(row);
    }
    ConfigManager::ConvertNotifications(sheet);
    // This counts the distinct groups and says nothing about their ids: the two groups here are 2
    // and 0, so asking for group 1 throws below.
    EXPECT_EQ(ConfigManager::GetNotificationGroupCount(), 2);
    std::string titles;
    for (const auto& notification : ConfigManager::GetAllNotifications()) titles += notification.Title;
    EXPECT_EQ(titles, "acb");
    // Group 0 holds one row, so the random choice has a single outcome. The small icon's name is
    // the row's icon with _small added.
    EXPECT_EQ(ConfigManager::GetRandomNotificationFromGroup(0).SmallIcon, "bell_small");
    EXPECT_EQ(ConfigManager::GetRandomNotificationFromGroup(0).Delay, 1min);
    EXPECT_THROW(ConfigManager::GetRandomNotificationFromGroup(1), Engine::KeyNotFoundException);
}

using ConfigManagerTest = ConfigFixture;

TEST_F(ConfigManagerTest, AFailedDownloadConvertsTheBuiltInCopiesInOrder) {
    // No sheet file is written beforehand, so all that is converted comes from the built-in
    // copies.
    Handle(false, ServerFailReasons::ConnectionTimeOut);
    EXPECT_TRUE(ConfigManager::Done());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Could not download config: ConnectionTimeOut"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "generated 44 Levels"));

    const auto& first = ConfigManager::GetLevelData(1);
    // Start 0 and length 0: the first level serves difficulty 0 alone.
    EXPECT_EQ(first.DifficultyRange, Engine::RangeInt(0, 0));
    EXPECT_THROW(ConfigManager::GetLevelData(99), Engine::KeyNotFoundException);
    // A finished conversion also has to choose a current palette and an active skin, both with id
    // 0. The pointers are asserted first because the next lines read through them.
    ASSERT_NE(Kestro::Skyrondel::ColorGroup::Current(), nullptr);
    EXPECT_EQ(Kestro::Skyrondel::ColorGroup::Current()->Id(), 0);
    for (const auto& palette : ConfigManager::GetColorpallets()) EXPECT_EQ(palette->Colors().at(0), Engine::Color::White());
    ASSERT_NE(Kestro::Skyrondel::UI::Skins::Skin::Active(), nullptr);
    EXPECT_EQ(Kestro::Skyrondel::UI::Skins::Skin::Active()->Id(), 0);
    EXPECT_FLOAT_EQ(Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->MovementMultiplier(), 1.0f);
}

TEST_F(ConfigManagerTest, ADownloadedConfigIsConvertedFromTheStoredFiles) {
    for (const char* name : {"level", "skins", "colors", "variables", "notifications"}) {
        // Stored files have lower-case names while the resources start with a capital: skins is
        // read from Configs/Skins.
        std::string builtIn = name == std::string("level") ? "Level" : std::string(1, char(std::toupper(name[0]))) + (name + 1);
        WriteSheet(name, *Engine::Resources::Load("Configs/" + builtIn));
    }
    // Replaces the level file the loop has just written. A single level in the result tells the
    // stored file from the built-in copy with its 44.
    WriteSheet("level", R"([{"Id": 7, "Name": "Only", "MinDifficulty": 0, "MaxDifficulty": 100}])");
    Handle(true);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Successfully downloaded config"));
    ASSERT_EQ(ConfigManager::GetAllLevels().size(), 1u);
    EXPECT_EQ(ConfigManager::GetAllLevels()[0].Name, "Only");
}

// A broken download must not be converted, nor used again at the next start.
TEST_F(ConfigManagerTest, ABrokenDownloadFallsBackToTheBuiltInCopiesAndIsForgotten) {
    // Three kinds of damage: text that is no sheet at all, a variables sheet with a single row,
    // and a condition that ends after its operator.
    const struct {
        const char* file;
        const char* text;
    } broken[] = {{"level", "not a sheet"},
                  {"variables", R"([{"name": "levels_finished", "standard": "0"}])"},
                  {"skins", R"([{"id": 0, "name": "classic", "condition": "levels_finished >="}])"}};
    for (const auto& sheet : broken) {
        SCOPED_TRACE(sheet.file);
        // The reset must come before SetUp, which sets the data directory and registers a new
        // module for this round.
        Engine::StaticReset::ResetAll();
        // A capture of its own for each round, hiding the fixture's, so an error logged for an
        // earlier sheet cannot satisfy the checks of this one.
        TestSupport::LogCapture log;
        SetUp();
        for (const char* name : {"level", "skins", "colors", "variables", "notifications"}) WriteSheet(name, "[]");
        WriteSheet(sheet.file, sheet.text);
        Handle(true);
        EXPECT_TRUE(ConfigManager::Done());
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "the built-in config is used instead"));
        EXPECT_EQ(ConfigManager::GetAllLevels().size(), 44u);
        EXPECT_NE(Kestro::Skyrondel::UI::Skins::Skin::Active(), nullptr);
    }
}

// Skin rows that read well but would fail while the skins are made, after levels and
// variables were converted: they must be refused before anything is converted.
TEST_F(ConfigManagerTest, ADownloadedSkinThatCannotBeMadeFallsBackToTheBuiltInCopies) {
    using Sheets = ConfigManager::Configs;
    // Each text is valid JSON. What cannot be used is the content: names no variable has, an
    // operator or a value the ability cannot take, or a negative cost.
    const char* skins[] = {R"([{"id": 0, "name": "classic", "condition": "no_such_counter>=1"}])",
                           R"([{"id": 0, "name": "classic", "ability": "no_such_value=1"}])",
                           R"([{"id": 0, "name": "classic", "ability": "movement_multiplier+=1"}])",
                           R"([{"id": 0, "name": "classic", "ability": "movement_multiplier=true"}])",
                           // A purchase would credit the wallet.
                           R"([{"id": 0, "name": "classic"}, {"id": 1, "cost": -40, "name": "ember"}])"};
    for (const char* skin : skins) {
        SCOPED_TRACE(skin);
        Engine::StaticReset::ResetAll();
        TestSupport::LogCapture log;
        SetUp();
        // All five sheets are first written as good copies, so the skins row put in afterwards is
        // what causes the refusal.
        for (Sheets sheet : {Sheets::Levels, Sheets::Skins, Sheets::Colors, Sheets::Variables, Sheets::Notifications})
            WriteSheet(ConfigManager::FileName(sheet), *Engine::Resources::Load(ConfigManager::ResourcePath(sheet)));
        // Had the levels of the download survived the fallback, the count below would not be 44.
        WriteSheet("level", R"([{"Id": 7, "Name": "Only", "MinDifficulty": 0, "MaxDifficulty": 100}])");
        WriteSheet("skins", skin);
        // The handler deals with the refusal itself: it logs the error and converts the built-in
        // copies, and nothing is thrown at the caller.
        EXPECT_NO_THROW(Handle(true));
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "the built-in config is used instead"));
        EXPECT_EQ(ConfigManager::GetAllLevels().size(), 44u);
        EXPECT_NE(Kestro::Skyrondel::UI::Skins::Skin::Active(), nullptr);
    }
}

// Downloaded sheets that fail at one conversion step or another, refused by the check or
// converted part-way: whatever was converted is taken back, the download is forgotten, and
// the built-in copies are converted as on a clean start.
TEST_F(ConfigManagerTest, ADownloadThatFailsAtAnyConversionStepLeavesTheBuiltInConfigAndNoCache) {
    using Sheets = ConfigManager::Configs;
    using Kestro::Skyrondel::Serialization::SecurePrefs;
    // A well-formed row with Id 1. Used alone it makes a sheet without palette 0; used twice it
    // makes a sheet that repeats an id.
    const char* palette = R"({"Id": 1, "frame_top": [1,2,3], "frame_bottom": [1,2,3], "colors": [[1,2,3],[1,2,3],[1,2,3],[1,2,3],[1,2,3],[1,2,3]]})";
    // Each row replaces one good sheet. The difficulties -2 to 2147483647 span 2147483649, more
    // than an int can hold. The delay 5:00 lacks its third part, which GetDelay needs.
    const struct {
        const char* file;
        std::string text;
    } broken[] = {
        {"level", R"([{"Id": 7, "MinDifficulty": 0, "MaxDifficulty": 1}, {"Id": 7, "MinDifficulty": 0, "MaxDifficulty": 1}])"},
        {"level", R"([{"Id": 7, "MinDifficulty": -2, "MaxDifficulty": 2147483647}])"}, // wider than an int
        // Reaches the skins step: two skins of one name cannot both be made.
        {"skins", R"([{"id": 42, "cost": 0, "name": "twin"}, {"id": 43, "cost": 0, "name": "twin"}])"},
        {"colors", std::string("[") + palette + "]"},
        {"colors", std::string("[") + palette + "," + palette + "]"},
        {"notifications", R"([{"id": 0, "title": "t", "delay": "5:00", "groupId": 0}])"},
        // Group 1 missing: scheduling would stop there.
        {"notifications", R"([{"id": 0, "title": "t", "delay": "1:00:00", "groupId": 0},
                              {"id": 1, "title": "u", "delay": "1:00:00", "groupId": 2}])"},
    };
    for (const auto& sheet : broken) {
        SCOPED_TRACE(sheet.text);
        Engine::StaticReset::ResetAll();
        TestSupport::LogCapture log;
        SetUp();
        // Describes the download as a cached version with its five files, so that the end of the
        // test can see it forgotten.
        Kestro::Modules::ConfigModule::VersionMeta version;
        version.id = "7";
        for (Sheets id : {Sheets::Levels, Sheets::Skins, Sheets::Colors, Sheets::Variables, Sheets::Notifications}) {
            WriteSheet(ConfigManager::FileName(id), *Engine::Resources::Load(ConfigManager::ResourcePath(id)));
            version.LocalFiles.push_back({ConfigManager::FileName(id), module->LocalFilePath, {}});
        }
        WriteSheet(sheet.file, sheet.text);
        // The entry must be in the cache before Handle runs, or the empty cache expected below
        // would prove nothing.
        module->VersionCache->AddToCache(version.id, version, "");

        EXPECT_NO_THROW(Handle(true));
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "the built-in config is used instead"));
        EXPECT_EQ(ConfigManager::GetAllLevels().size(), 44u);
        // One skin for each built-in row: a twin left over from a conversion that stopped half-way
        // would upset the balance.
        EXPECT_EQ(ConfigManager::GetAllSkins().size(), ConfigManager::GetAllSkinData().size());
        ASSERT_NE(Kestro::Skyrondel::ColorGroup::Current(), nullptr);
        EXPECT_EQ(Kestro::Skyrondel::ColorGroup::Current()->Id(), 0);
        EXPECT_GT(ConfigManager::GetNotificationGroupCount(), 0);
        ASSERT_NE(Kestro::Skyrondel::UI::Skins::Skin::Active(), nullptr);
        EXPECT_EQ(Kestro::Skyrondel::UI::Skins::Skin::Active()->Id(), 0);
        // Skin 42 exists only in the refused sheet, so no stored purchase of it may outlive the
        // fallback.
        EXPECT_FALSE(SecurePrefs::Has("skin_purchased_42"));
        // With the cache entry or the file left behind, the next start could convert the same
        // broken download again.
        EXPECT_TRUE(module->VersionCache->GetCachedEntities().empty());
        EXPECT_FALSE(std::filesystem::exists(module->GetLocalFilePath(sheet.file)));
    }
}

// A stored sheet damaged on this machine: kept, named, and the version downloaded again
// (here the download fails, so the built-in copies are used).
TEST_F(ConfigManagerTest, ADamagedStoredSheetOfACachedVersionIsKeptAndDownloadedAgain) {
    using Sheets = ConfigManager::Configs;
    for (Sheets id : {Sheets::Levels, Sheets::Skins, Sheets::Colors, Sheets::Variables, Sheets::Notifications})
        WriteSheet(ConfigManager::FileName(id), *Engine::Resources::Load(ConfigManager::ResourcePath(id)));
    // The text breaks off inside a list, as a file that was only partly written would.
    WriteSheet("colors", "[{\"Id\": 0, \"frame_top\": [1,");
    // Combine adds the manager to the handlers the module already has. Registering it matters
    // because the repeated download reports its own result through the module, not through a
    // direct call.
    module->SetConfigDownloadHandler(module->ConfigDownloadHandler().Combine(&ConfigManager::ConfigDownloadHandler));
    Args cached;
    cached.Success = true;
    // Handle leaves File at its default. Here it is set to VersionMeta, so the event tells of a
    // version that is already stored.
    cached.File = Kestro::Modules::ConfigModule::DownloadType::VersionMeta;
    module->FireDownloadEventHandler(cached);
    // The repeated download needs some frames to run and fail before its outcome can be checked.
    TestSupport::StepFrames(3);

    const std::string colors = module->GetLocalFilePath("colors");
    // The damaged text is kept unchanged beside the original path, with .bad added to the name.
    EXPECT_EQ(Engine::ReadWholeFile(colors + ".bad"), "[{\"Id\": 0, \"frame_top\": [1,");
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "The stored sheet " + colors + " cannot be read"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Downloading the config again"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Could not download config: Various"));
    EXPECT_TRUE(ConfigManager::Done());
    EXPECT_EQ(ConfigManager::GetAllLevels().size(), 44u);
}

// The game trims variable names when it creates them; the check must not refuse a name the
// conversion accepts.
TEST_F(ConfigManagerTest, ADownloadedVariableNameWithSpacesAroundIsAccepted) {
    using Sheets = ConfigManager::Configs;
    for (Sheets id : {Sheets::Levels, Sheets::Skins, Sheets::Colors, Sheets::Variables, Sheets::Notifications})
        WriteSheet(ConfigManager::FileName(id), *Engine::Resources::Load(ConfigManager::ResourcePath(id)));
    // One level in the result shows that the download was converted and not replaced by the
    // built-in copies.
    WriteSheet("level", R"([{"Id": 7, "Name": "Only", "MinDifficulty": 0, "MaxDifficulty": 100}])");
    std::string variables = *Engine::Resources::Load(ConfigManager::ResourcePath(Sheets::Variables));
    // The quotes are part of the search, so a longer name that merely contains levels_finished is
    // not hit. The 17 characters replaced below are the 15 of the name and its two quotes.
    const auto at = variables.find("\"levels_finished\"");
    ASSERT_NE(at, std::string::npos);
    variables.replace(at, 17, "\" levels_finished \"");
    WriteSheet("variables", variables);
    Handle(true);
    EXPECT_FALSE(log.Contains(Engine::ConsoleSeverity::Error, "the built-in config is used instead"));
    EXPECT_EQ(ConfigManager::GetAllLevels().size(), 1u);
}

// Lies outside the test because the observer captures nothing and so cannot reach a local list.
std::vector<std::string> madeExceptions;

TEST_F(ConfigManagerTest, AConversionFailureStillSetsDoneAndIsRaisedWrapped) {
    // Two conversions in one run repeat every level id.
    Handle(false);
    // Emptying the sheets makes the second run load them again, while the levels converted by the
    // first are still there to collide with.
    module->GetSheets().clear();
    madeExceptions.clear();
    // Installed only after the first run, so the list holds just what the failing run makes.
    Engine::Exception::SetObserver([](const Engine::Exception& made) { madeExceptions.push_back(made.Message()); });
    try {
        Handle(false);
        FAIL() << "no error";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "error while loading config from Resources");
        ASSERT_NE(error.Inner(), nullptr);
        // The wrapper says where loading failed; the inner exception keeps the original cause, the
        // repeated key.
        EXPECT_STREQ(error.Inner()->KindName(), "ArgumentException");
        EXPECT_NE(error.Inner()->Message().find("same key"), std::string::npos);
    }
    // The observer is shared by the whole program, so it is removed here and does not record
    // exceptions of later tests.
    Engine::Exception::SetObserver(nullptr);
    // The failure and its wrapper, nothing made only to carry a text.
    EXPECT_EQ(madeExceptions.size(), 2u);
    // Done is set even though the conversion threw, so code that waits for it does not wait
    // forever.
    EXPECT_TRUE(ConfigManager::Done());
}

// The first run leaves the built-in levels converted. The unreadable level sheet then sends the
// second run back to the built-in copies, whose ids now collide, and the error must name Resources
// and not the download.
TEST_F(ConfigManagerTest, AFailureOfTheBuiltInCopiesAfterAFallbackIsNamedAsTheirs) {
    Handle(false);
    module->GetSheets().clear();
    WriteSheet("level", "not a sheet");
    try {
        Handle(true);
        FAIL() << "no error";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "error while loading config from Resources");
    }
}

} // namespace
