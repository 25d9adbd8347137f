/*
 * Checks how version texts become comparable numbers and how the best version for a game is picked
 * from a list. GetVersionWeight gives each version a number, GetNextWeight gives the highest
 * number a game version accepts, and GetLatestVersion takes the heaviest entry within that limit.
 * Unreadable or oversized parts raise exceptions.
 */
#include "modules/configModule/server/VersionChoice.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace {

using Kestro::Modules::ConfigModule::VersionMeta;
using Kestro::Modules::ConfigModule::Server::VersionChoice;

VersionMeta Version(const std::string& version, bool active = true) {
    VersionMeta meta;
    meta.id = "id-" + version;
    meta.version = version;
    meta.active = active;
    return meta;
}

TEST(VersionChoiceTest, WeightsAndLimits) {
    // Each part counts a thousand times the one after it: 1 * 1000000 + 0 * 1000 + 3 = 1000003.
    // With two parts, 2.5 is only 2 * 1000 + 5.
    EXPECT_EQ(VersionChoice::GetVersionWeight("1.0.3"), 1000003);
    EXPECT_EQ(VersionChoice::GetVersionWeight("1.00.3"), 1000003);
    EXPECT_EQ(VersionChoice::GetVersionWeight("2.5"), 2005);
    EXPECT_EQ(VersionChoice::GetVersionWeight("1.0.0.0.0"), 999999995904); // single-precision place value
    // The limit fills the last of three parts with 999, and a shorter game version gives the same
    // limit as its zero-padded form.
    EXPECT_EQ(VersionChoice::GetNextWeight("1.0.0"), 1000999);
    EXPECT_EQ(VersionChoice::GetNextWeight("1.0"), 1000999);
    EXPECT_EQ(VersionChoice::GetNextWeight("1"), 1000999);
}

TEST(VersionChoiceTest, ChoosesTheHighestEligibleVersion) {
    struct Case {
        std::vector<VersionMeta> metas;
        std::string gameVersion;
        bool developMode;
        std::optional<std::string> chosen;
    };
    // For game 1.0.0 the limit is 1000999, so 1.0.999 still fits and 1.1.0, at 1001000, does not.
    // Develop mode also admits inactive versions. On equal weights the earlier entry stays.
    const std::vector<Case> cases = {
        {{Version("1.0.3"), Version("1.0.12", false), Version("1.1.0")}, "1.0.0", true, "1.0.12"},
        {{Version("1.0.3"), Version("1.0.12", false), Version("1.1.0")}, "1.0.0", false, "1.0.3"},
        {{Version("0.9.9"), Version("1.0.0")}, "1.0.0", true, "1.0.0"},
        {{Version("1.0.0"), Version("0.9.9")}, "1.0", true, "1.0.0"},
        {{Version("1.2.0")}, "1.0.0", true, std::nullopt},
        {{}, "1.0.0", true, std::nullopt},
        {{Version("0.0.0")}, "1.0.0", true, std::nullopt}, // weight 0 is never taken
        {{Version("1.0.3"), Version("1.00.3")}, "1.0.0", true, "1.0.3"},
        {{Version("1.00.3"), Version("1.0.3")}, "1.0.0", true, "1.00.3"},
        {{Version("1.0.999"), Version("1.1.0")}, "1.0", true, "1.0.999"},
        {{Version("bad", false), Version("1.0.1")}, "1.0.0", false, "1.0.1"}, // skipped unweighed
    };
    for (const Case& c : cases) {
        auto chosen = VersionChoice::GetLatestVersion(c.metas, c.gameVersion, c.developMode);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value()) << c.gameVersion << " " << c.metas.size();
        if (chosen) {
            EXPECT_EQ(chosen->version, *c.chosen);
        }
    }
}

TEST(VersionChoiceTest, UnreadableVersionsFail) {
    for (const char* bad : {"1.x.0", "1..0", "", "1.0.", " 1.0"})
        EXPECT_THROW(VersionChoice::GetVersionWeight(bad), Engine::FormatException) << bad;
    // Multiplying the largest 64-bit value by 1000 overflows; below, the eighth part from the
    // right would need a place value of 10^21.
    EXPECT_THROW(VersionChoice::GetVersionWeight("9223372036854775807.1"), Engine::OverflowException);
    EXPECT_THROW(VersionChoice::GetVersionWeight("1.0.0.0.0.0.0.0"), Engine::OverflowException);
    // One unreadable candidate fails the whole choice, even after a good one.
    EXPECT_THROW(VersionChoice::GetLatestVersion({Version("1.0.1"), Version("1.a")}, "1.0.0", true), Engine::FormatException);
    EXPECT_THROW(VersionChoice::GetNextWeight("one"), Engine::FormatException);
    EXPECT_EQ(VersionChoice::GetMinor("1.0.12"), 12);
    // A number too large for GetMinor is a format error, unlike the overflow reported for weights.
    EXPECT_THROW(VersionChoice::GetMinor("1.0.99999999999"), Engine::FormatException);
}

} // namespace
