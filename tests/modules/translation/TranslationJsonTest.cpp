/*
 * Checks the reading and writing of the translation JSON: the texts by language, which go to and
 * from the stored file, and the server's list of versions. Reading tolerates missing members and
 * converts simple values to text, but a wrong structure throws FormatException.
 */
#include "modules/translation/TranslationJson.h"

#include <gtest/gtest.h>

namespace {

using namespace Kestro::Modules::Translation;

TEST(TranslationJsonTest, StoredTextsKeepTheServersOrderAndWriteCompactly) {
    // "fr" before "en" and "z" before "a" would both be turned round by a sorted map, so they show
    // that the order is kept.
    const std::string reply =
        R"({"content":{"fr":{"z":"Zed","a":"A"},"en":{"n":7,"gone":null}},)"
        R"("last_modified":{"date":"2024-03-01 12:00:00","timezone":"UTC","timezone_type":"3"},"lastLanguageCode":"xx"})";
    AllLanguageData data = TranslationJson::ReadAllLanguageData(reply);
    ASSERT_EQ(data.content.size(), 2u);
    EXPECT_EQ(data.content[0].first, "fr");
    EXPECT_EQ(data.content[0].second, (LanguageTexts{{"z", "Zed"}, {"a", "A"}}));
    // The number 7 is read as "7" and null as an empty text; the written form below keeps them as
    // strings.
    EXPECT_EQ(data.Find("en")->at(0).second, "7");
    EXPECT_EQ(data.Find("en")->at(1).second, "");
    EXPECT_EQ(data.lastLanguageCode, ""); // written, never read back
    ASSERT_TRUE(data.last_modified);
    EXPECT_EQ(data.last_modified->date, "2024-03-01 12:00:00");

    data.lastLanguageCode = "fr";
    data.last_modified.reset();
    EXPECT_EQ(TranslationJson::Write(data),
              R"({"content":{"fr":{"z":"Zed","a":"A"},"en":{"n":"7","gone":""}},"last_modified":null,"lastLanguageCode":"fr"})");
}

TEST(TranslationJsonTest, VersionListReadsEveryRecord) {
    // The second record lacks most members and must read as inactive, not fail. The numeric id
    // becomes text.
    auto versions = TranslationJson::ReadVersions(
        R"([{"id":3,"version":"0.1.0","active":true,"last_translation_modification":{"date":"2024-01-02 03:04:05"}},
            {"version":"0.2.0"}])");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].id, "3");
    EXPECT_TRUE(versions[0].active);
    EXPECT_EQ(versions[0].last_translation_modification.date, "2024-01-02 03:04:05");
    EXPECT_FALSE(versions[1].active);
}

TEST(TranslationJsonTest, UnreadableTextsAreFormatErrors) {
    for (const char* text : {"", "[]", "null", "{\"content\":[1]}", "{\"content\":{\"en\":{\"k\":{}}}}", "{\"content\":"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TranslationJson::ReadAllLanguageData(text), Engine::FormatException);
    }
    EXPECT_THROW(TranslationJson::ReadVersions("{}"), Engine::FormatException);
    // Conversion has limits: a string is not accepted as a flag.
    EXPECT_THROW(TranslationJson::ReadVersions(R"([{"active":"yes"}])"), Engine::FormatException);
}

} // namespace
