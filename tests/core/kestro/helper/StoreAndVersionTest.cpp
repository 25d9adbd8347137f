/*
 * Checks how a dotted version string is read part by part and how a device name selects an app
 * store. The version readers parse independently, so a bad or absent part only troubles the reader
 * that asks for it.
 */
#include "core/kestro/helper/GameVersionUtilities.h"
#include "core/kestro/helper/OsAndStoreHelper.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Core::Helper::GameVersionUtilities;
using Kestro::Helper::OsAndStoreHelper;

TEST(GameVersionUtilities, EachReadingNeedsOnlyItsOwnPart) {
    EXPECT_EQ(GameVersionUtilities::GetMajorRelease("1.4.27"), 1);
    EXPECT_EQ(GameVersionUtilities::GetMinorRelease("1.4.27"), 4);
    EXPECT_EQ(GameVersionUtilities::GetCurrentBuildNumber("1.4.27"), 27);
    EXPECT_EQ(GameVersionUtilities::GetGameRelease("1.4.27"), "1.4");
    // A minor part of 0 is a normal result, while the same string has no third part and makes the
    // build number reader throw.
    EXPECT_EQ(GameVersionUtilities::GetMinorRelease("2.0"), 0);
    EXPECT_THROW(GameVersionUtilities::GetCurrentBuildNumber("2.0"), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(GameVersionUtilities::GetMajorRelease("1.x.3"), 1);
    EXPECT_EQ(GameVersionUtilities::GetCurrentBuildNumber("1.x.3"), 3);
    EXPECT_THROW(GameVersionUtilities::GetMinorRelease("1.x.3"), Engine::FormatException);
    // Spaces around the number and a leading minus sign are accepted by the parser.
    EXPECT_EQ(GameVersionUtilities::GetMajorRelease(" -2 .1"), -2);
    // Digits that are well formed but too large for an int are reported as overflow, not as a
    // format error.
    EXPECT_THROW(GameVersionUtilities::GetMajorRelease("99999999999.1"), Engine::OverflowException);
    // Without an argument the version does not come from the test, so only a lower bound can be
    // checked.
    EXPECT_GE(GameVersionUtilities::GetMajorRelease(), 0);
}

TEST(OsAndStoreHelper, TheDesktopIsWindowsAndAmazonIsFoundByCase) {
    EXPECT_EQ(OsAndStoreHelper::OS(), "windows");
    EXPECT_EQ(OsAndStoreHelper::AppStoreFor("Amazon KFTRWI").Name, "amazon");
    // The match is case-sensitive: lower-case "amazon" is not recognised and the choice falls back
    // to the google store.
    EXPECT_EQ(OsAndStoreHelper::AppStoreFor("amazon fire").Name, "google");
    EXPECT_EQ(OsAndStoreHelper::GoogleStore().Scheme, "market://");
    EXPECT_EQ(OsAndStoreHelper::GoogleStore().Url, "https://play.google.com");
    EXPECT_EQ(OsAndStoreHelper::SteamStore().Name, "steam");
    EXPECT_EQ(OsAndStoreHelper::AppleStore().Scheme, "itms-apps://");
    EXPECT_EQ(OsAndStoreHelper::AmazonStore().Scheme, "amzn://");
}

} // namespace
