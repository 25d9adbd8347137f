/*
 * Checks the language codes that differ from the general ones, and that other languages pass
 * through unchanged.
 */
#include "modules/translation/KestroLanguageHelper.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Languages::DeviceLanguage;
using Kestro::Languages::KestroLanguageHelper;

TEST(KestroLanguageHelperTest, KestroCodesOverrideSixLanguagesOnly) {
    // The first six pairs are the overrides. German, Hebrew and Unknown get the same codes here as
    // from LanguageHelper in its own test.
    const std::pair<DeviceLanguage, const char*> cases[] = {
        {DeviceLanguage::Czech, "CZ"},      {DeviceLanguage::Danish, "DK"},
        {DeviceLanguage::Greek, "GR"},      {DeviceLanguage::Portuguese, "BR"},
        {DeviceLanguage::Swedish, "SE"},    {DeviceLanguage::Vietnamese, "VN"},
        {DeviceLanguage::German, "DE"},     {DeviceLanguage::Hebrew, "IW"},
        {DeviceLanguage::Unknown, "EN"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(KestroLanguageHelper::GetLanguageCode(language), code) << static_cast<int>(language);
}

} // namespace
