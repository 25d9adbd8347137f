/*
 * Checks the typed key-value store kept in the file "sp", and the helpers that write objects as
 * JSON and look up types by name. Set changes the store in memory and writes the file only if its
 * last argument is true and the value is new. Get converts the stored value to the type asked for.
 * Restart drops the store from memory, so values read afterwards must come from the file.
 */
#include "config/playerdata/SecurePrefs.h"

#include "config/playerdata/SelectableType.h"
#include "config/playerdata/Serializer.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "PlayerDataFixture.h"

#include <gtest/gtest.h>

using Kestro::Skyrondel::Serialization::SecurePrefs;

namespace {

using SecurePrefsTest = PlayerDataTest;

// Reading with a default neither adds the key nor creates the file.
TEST_F(SecurePrefsTest, AbsentKeysGiveTheDefaultAndStayAbsent) {
    EXPECT_EQ(SecurePrefs::Get("user_diamond_count", 0), 0);
    EXPECT_TRUE(SecurePrefs::Get("enable_music", true));
    EXPECT_EQ(SecurePrefs::Get("name", "none"), "none");
    EXPECT_FALSE(SecurePrefs::Has("user_diamond_count"));
    EXPECT_FALSE(Exists("sp"));
}

TEST_F(SecurePrefsTest, ValuesSurviveARestartAndComeBackAsWideIntegers) {
    SecurePrefs::Set("user_diamond_count", 20, true);
    SecurePrefs::Set("skin_purchased_3", true, true);
    SecurePrefs::Set("title", "gold", true);
    Restart();

    EXPECT_EQ(SecurePrefs::Get("user_diamond_count", 0), 20);
    EXPECT_TRUE(SecurePrefs::Get("skin_purchased_3", false));
    EXPECT_EQ(SecurePrefs::Get<std::string>("title", ""), "gold");

    // The stored number is 64-bit now: the same 32-bit number is new once, then equal.
    Remove("sp");
    SecurePrefs::Set("user_diamond_count", 20, true);
    EXPECT_TRUE(Exists("sp"));
    // With the file removed, its absence after the next Set shows that an equal value skips the
    // write altogether.
    Remove("sp");
    SecurePrefs::Set("user_diamond_count", 20, true);
    EXPECT_FALSE(Exists("sp"));
}

TEST_F(SecurePrefsTest, ASetWithoutSavingWaitsForTheNextSave) {
    SecurePrefs::Set("enable_sfx", false, false);
    EXPECT_FALSE(SecurePrefs::Get("enable_sfx", true));
    EXPECT_FALSE(Exists("sp"));

    // Save writes the whole store, so the earlier Set reaches the file although it did not ask for
    // saving.
    SecurePrefs::Instance().Save();
    Restart();
    EXPECT_FALSE(SecurePrefs::Get("enable_sfx", true));
}

TEST_F(SecurePrefsTest, TheFileHoldsTheDictionaryWithTypeMembers) {
    // The two values are set in the opposite order to the expected text: the file lists the keys
    // sorted, whatever the order of the calls. The second Set also saves the first value.
    SecurePrefs::Set("skin_equiped", 4, false);
    SecurePrefs::Set("enable_music", true, true);
    EXPECT_EQ(DecodedText("sp", "SecurePrefsKey", "SecurePrefsIv"),
              R"({"$type":"Kestro.Skyrondel.Serialization.SecurePrefs, Skyrondel.Game",)"
              R"("dictionary":{"$type":"Dictionary<string, object>","enable_music":true,"skin_equiped":4}})");
}

TEST_F(SecurePrefsTest, StoredValuesOfAnotherKindConvertOrFail) {
    SecurePrefs::Set("count", std::int64_t{7}, false);
    SecurePrefs::Set("huge", std::int64_t{1} << 40, false);
    SecurePrefs::Set("word", "seven", false);
    EXPECT_EQ(SecurePrefs::Get<std::int32_t>("count", 0), 7);
    EXPECT_EQ(SecurePrefs::Get<std::string>("count", ""), "7");
    // 1 << 40 is 1099511627776, beyond the 32-bit limit of 2147483647; the read throws instead of
    // cutting the number down.
    EXPECT_THROW(SecurePrefs::Get<std::int32_t>("huge", 0), Engine::OverflowException);
    EXPECT_THROW(SecurePrefs::Get<std::int32_t>("word", 0), Engine::FormatException);
}

TEST_F(SecurePrefsTest, AnUnreadableFileGivesAnEmptyStoreAndIsKeptAside) {
    std::filesystem::create_directories(directory);
    std::ofstream(PathOf("sp"), std::ios::binary) << "not a save file at all";
    TestSupport::ReportedErrors errors;
    EXPECT_EQ(SecurePrefs::Get("user_diamond_count", 0), 0);
    EXPECT_TRUE(SecurePrefs::Get("enable_music", true));
    EXPECT_NE(errors.Text().find("damaged"), std::string::npos) << errors.Text();
    // The damaged bytes move to a second name, so later saves do not overwrite them.
    EXPECT_TRUE(Exists("sp.bad"));
}

TEST_F(SecurePrefsTest, ClearAndResetEmptyTheStore) {
    SecurePrefs::Set("a", 1, true);
    SecurePrefs::Clear();
    EXPECT_FALSE(SecurePrefs::Has("a"));
    // Clear empties the store but leaves a file in place, whereas Reset below removes the file
    // too.
    EXPECT_TRUE(Exists("sp"));

    SecurePrefs::Set("b", 2, true);
    SecurePrefs::Instance().Reset();
    EXPECT_FALSE(Exists("sp"));
    EXPECT_FALSE(SecurePrefs::Has("b"));
    // Only a reload can show that Reset left nothing on disk to bring the key back.
    Restart();
    EXPECT_FALSE(SecurePrefs::Has("b"));
}

struct Tool {
    std::int32_t Level = 0;
    std::string Label;
};

} // namespace

// The registration stands outside the unnamed namespace, which is closed before it and reopened
// after it. The fields appear in the written text in the order given here.
ENGINE_REFLECT(Tool, "Kestro.Skyrondel.Tests.Tool", "Skyrondel.Tests") {
    type.Field("Level", &Tool::Level).Field("Label", &Tool::Label);
}

namespace {

TEST(SerializerTest, WritesIndentedTextWithTypesAndReadsTheTypeAskedFor) {
    auto tool = std::make_shared<Tool>();
    tool->Level = 3;
    tool->Label = "x";
    std::string text = Kestro::Skyrondel::Serialization::Serializer::Serialize(tool);
    EXPECT_EQ(text, "{\n  \"$type\": \"Kestro.Skyrondel.Tests.Tool, Skyrondel.Tests\",\n  \"Level\": 3,\n  \"Label\": \"x\"\n}");

    // The "$type" names another class, yet a Tool comes back: the template argument decides the
    // type. Label is absent from the text and keeps its empty default.
    auto back = Kestro::Skyrondel::Serialization::Serializer::Deserialize<Tool>(
        R"({"$type":"Kestro.Skyrondel.Serialization.SecurePrefs, Skyrondel.Game","Level":9})");
    EXPECT_EQ(back->Level, 9);
    EXPECT_EQ(back->Label, "");
}

TEST(SelectableTypeTest, ResolvesRegisteredNamesAndRetriesUnknownOnes) {
    Kestro::Skyrondel::Serialization::SelectableType selectable{"Kestro.Skyrondel.Serialization.SecurePrefs"};
    EXPECT_EQ(selectable.Type(), Engine::TypeOf<SecurePrefs>());
    // A SelectableType also converts implicitly to the type pointer, with the same result as
    // Type().
    const Engine::TypeInfo* converted = selectable;
    EXPECT_EQ(converted, Engine::TypeOf<SecurePrefs>());

    Kestro::Skyrondel::Serialization::SelectableType other{"Kestro.Skyrondel.Tests.Tool"};
    EXPECT_EQ(other.Type(), Engine::TypeOf<Tool>());
    Kestro::Skyrondel::Serialization::SelectableType unknown{"No.Such.Type"};
    // An unknown name gives null and does not throw, so callers have to check.
    EXPECT_EQ(unknown.Type(), nullptr);
}

} // namespace
