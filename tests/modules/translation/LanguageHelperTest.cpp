/*
 * Checks the code tables for device and Steam languages and the search for a default culture.
 * Codes fall back to EN, so a caller can't tell a miss from English. The culture search differs:
 * it may find nothing, and a culture once found is kept in static state until Reset, which is why
 * its tests have a fixture.
 */
#include "modules/translation/LanguageHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/FakeDeviceLanguageSource.h"

namespace {

using Kestro::Languages::CultureInfo;
using Kestro::Languages::DeviceLanguage;
using Kestro::Languages::LanguageHelper;

TEST(LanguageHelperTest, DeviceLanguageCodes) {
    // The value 999 is no declared enumerator and must still reach the EN fallback.
    const std::pair<DeviceLanguage, const char*> cases[] = {
        {DeviceLanguage::German, "DE"},          {DeviceLanguage::Unknown, "EN"},
        {DeviceLanguage::Hebrew, "IW"},          {DeviceLanguage::Indonesian, "IN"},
        {DeviceLanguage::Belarusian, "BY"},      {DeviceLanguage::SerboCroatian, "HR"},
        {DeviceLanguage::Chinese, "ZH"},         {DeviceLanguage::ChineseSimplified, "ZH"},
        {DeviceLanguage::ChineseTraditional, "ZH"}, {static_cast<DeviceLanguage>(999), "EN"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(LanguageHelper::GetLanguageCode(language), code) << static_cast<int>(language);
}

TEST(LanguageHelperTest, AvailableLanguagesKeepInsertionOrderAndRepeatedCodes) {
    const auto languages = LanguageHelper::GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 43u);
    EXPECT_EQ(languages.front(), DeviceLanguage::Afrikaans);
    // Neighbours in the middle of the list catch a changed order that the two ends would not show.
    EXPECT_EQ(languages[22], DeviceLanguage::Japanese);
    EXPECT_EQ(languages[23], DeviceLanguage::Korean);
    EXPECT_EQ(languages.back(), DeviceLanguage::ChineseTraditional);

    const auto codes = LanguageHelper::GetAvailableLanguageCodes();
    ASSERT_EQ(codes.size(), 43u);
    // The code list runs parallel to the language list, so repeated codes stay: three Chinese
    // entries give ZH three times.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "ZH"), 3);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "EN"), 2);
}

TEST(LanguageHelperTest, SteamNamesAreExactAndCaseSensitive) {
    EXPECT_EQ(LanguageHelper::SteamLanguages().size(), 26u);
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode("german"), "DE");
    // A capital letter is enough to miss the entry.
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode("German"), "EN");
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode("schinese"), "ZH");
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode("koreana"), "KO");
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode("korean"), "EN");
    EXPECT_EQ(LanguageHelper::GetSteamLanguageCode(""), "EN");
}

class DefaultCultureInfoTest : public testing::Test {
protected:
    // Without this, the "de-AT" kept by one test would be returned in the next, where no culture
    // is expected.
    void TearDown() override { LanguageHelper::Reset(); }
    Kestro::Test::DeviceLanguageSourceScope device;
};

TEST_F(DefaultCultureInfoTest, TakesTheFirstSpecificCultureAndKeepsIt) {
    // The third member marks a culture without a region. "de" is passed over for it and "en-US"
    // for its language, so "de-AT" wins because it stands before "de-DE".
    device.Fake().cultures = {
        {"de", "German", true},
        {"en-US", "English (United States)", false},
        {"de-AT", "German (Austria)", false},
        {"de-DE", "German (Germany)", false},
    };
    const auto first = LanguageHelper::GetDefaultCultureInfo(DeviceLanguage::German);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Name, "de-AT");
    // Kept whatever a later call asks for.
    EXPECT_EQ(LanguageHelper::GetDefaultCultureInfo(DeviceLanguage::English), first);
}

TEST_F(DefaultCultureInfoTest, SearchesAgainWhileNoneWasFound) {
    // An empty result is not kept, so the culture added below is found by the second call.
    device.Fake().cultures = {{"fr", "French", true}};
    EXPECT_FALSE(LanguageHelper::GetDefaultCultureInfo(DeviceLanguage::French).has_value());
    device.Fake().cultures.push_back({"fr-FR", "French (France)", false});
    const auto found = LanguageHelper::GetDefaultCultureInfo(DeviceLanguage::French);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Name, "fr-FR");
}

} // namespace
