/*
 * Checks the look-ups between language names and codes over one culture table, and the choice of
 * the system language. That choice asks the installed device source for a language, then for a
 * locale code if the language is unknown, and ends at English.
 */
#include "modules/translation/KestroLanguageTool.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "support/FakeDeviceLanguageSource.h"

namespace {

using Kestro::Languages::DeviceLanguage;

TEST(KestroLanguageToolTest, TableHoldsEveryCultureInOrder) {
    const auto& table = KestroLanguageTool::languages();
    // Stops the test on a wrong size, since front and back of an empty table are undefined.
    ASSERT_EQ(table.size(), 135u);
    EXPECT_EQ(table.front(), std::make_pair(std::string("af-za"), std::string("Afrikaans")));
    EXPECT_EQ(table.back(), std::make_pair(std::string("vi-vn"), std::string("Vietnamese")));
}

TEST(KestroLanguageToolTest, CodeByLanguage) {
    // Names match in any case, and an unknown or empty name gives EN.
    const std::pair<const char*, const char*> cases[] = {
        {"German", "DE"}, {"GERMAN", "DE"}, {"azeri", "CY"}, {"Serbian", "CY"},
        {"Norwegian", "NB"}, {"Dhivehi", "DI"}, {"Klingon", "EN"}, {"", "EN"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(KestroLanguageTool::GetCodeByLanguage(language), code) << language;
}

TEST(KestroLanguageToolTest, LanguageByCode) {
    // Results follow the table, not a standard code list: "lt" gives Azeri and the lone letter "d"
    // gives Danish.
    const std::pair<const char*, const char*> cases[] = {
        {"de", "German"},   {"de-DE", "German"}, {"DE", "German"}, {"lt", "Azeri"},
        {"d", "Danish"},    {"xx", "English"},   {"zz-ZZ", "English"},
        {"", "English"}, // not the first entry's "Afrikaans"
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(KestroLanguageTool::GetLanguageByCode(code), language) << code;
}

TEST(KestroLanguageToolTest, SystemLanguageFromTheDevice) {
    Kestro::Test::DeviceLanguageSourceScope device;
    auto& fake = device.Fake();

    // The fake is changed between calls, so a language cached by the first call would fail the
    // later checks.
    fake.language = DeviceLanguage::German;
    EXPECT_EQ(KestroLanguageTool::GetSystemLanguage(), "German");
    fake.language = DeviceLanguage::ChineseSimplified;
    EXPECT_EQ(KestroLanguageTool::systemLanguage(), "Chinese");

    // With no device language, the locale code "pt" is turned into a table name.
    fake.language = DeviceLanguage::Unknown;
    fake.localeLanguageCode = "pt";
    EXPECT_EQ(KestroLanguageTool::GetSystemLanguage(), "Portuguese");
    fake.localeLanguageCode = std::nullopt; // the locale cannot be read
    EXPECT_EQ(KestroLanguageTool::GetSystemLanguage(), "English");
}

TEST(KestroLanguageToolTest, SystemLanguageWithoutADeviceSourceIsEnglish) {
    Kestro::Languages::IDeviceLanguageSource::Reset();
    EXPECT_EQ(KestroLanguageTool::GetSystemLanguage(), "English");
}

} // namespace
