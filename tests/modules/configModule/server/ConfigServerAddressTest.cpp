/*
 * Checks the exact text of the config server's addresses and of the stamps that go with them,
 * comparing whole strings so that a changed separator or escape shows. An address object holds a
 * base and a project token, and its methods place their arguments in the path. The stamps are
 * static and need no such object.
 */
#include "modules/configModule/server/ConfigServerAddress.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace {

using Kestro::Modules::ConfigModule::Server::ConfigServerAddress;
using std::chrono::sys_days;
using namespace std::chrono;

// Minutes are dropped, not rounded: 07:40 gives 7, and ten past midnight gives 0.
TEST(ConfigServerAddressTest, HourStampHasNoLeadingZeros) {
    EXPECT_EQ(ConfigServerAddress::HourStamp(sys_days{2026y / March / 5} + 7h + 40min), "202635-7");
    EXPECT_EQ(ConfigServerAddress::HourStamp(sys_days{2026y / December / 31} + 23h + 5min), "20261231-23");
    EXPECT_EQ(ConfigServerAddress::HourStamp(sys_days{2027y / January / 1} + 10min), "202711-0");
}

TEST(ConfigServerAddressTest, AddressesEscapeWhatTheyAreGiven) {
    ConfigServerAddress address("https://config.example", "abc123");
    EXPECT_EQ(address.VersionList(sys_days{2026y / March / 5} + 7h), "https://config.example/api/project/abc123/versions$202635-7");
    EXPECT_EQ(address.AllSheets("1.0.3", 1772712000), "https://config.example/api/project/abc123/config/1.0.3/structured$1772712000");
    EXPECT_EQ(address.AllSheets("../../admin?x=1#", -5),
        "https://config.example/api/project/abc123/config/..%2F..%2Fadmin%3Fx%3D1%23/structured$-5");
    // A segment that is nothing but dots has them escaped, while dots within a longer one stay, as
    // in 1.0.3.
    EXPECT_EQ(address.EditorAllSheets(".."), "https://config.example/api/project/abc123/config/%2E%2E/structured");
    EXPECT_EQ(address.OneSheet("Level", "1.0.3"), "https://config.example/api/project/abc123/config/Level/1.0.3");
    EXPECT_EQ(address.EditorVersionList("1.0.0"), "https://config.example/api/project/abc123/versions/1.0.0");
    EXPECT_EQ(address.Upload(), "https://config.example/api/project/config/import/json");
    EXPECT_EQ(address.WithoutToken(address.EditorVersionList("1.0.0")), "https://config.example/api/project/***/versions/1.0.0");
}

TEST(ConfigServerAddressTest, ModificationStampIsUtcSecondsOrABadDate) {
    EXPECT_EQ(ConfigServerAddress::ModificationStamp("2026-03-05T12:00:00.25Z"), 1772712000);
    // The second text is well formed, but its 2208988800 seconds exceed the 2147483647 that a
    // signed 32-bit count can hold.
    for (const char* bad : {"05/03/2026", "2040-01-01T00:00:00Z"}) {
        try {
            ConfigServerAddress::ModificationStamp(bad);
            ADD_FAILURE() << bad;
        } catch (const Engine::FormatException& e) {
            // Finding the prefix at position 0 means the message starts with it; the rest is left
            // open.
            EXPECT_EQ(std::string(e.what()).rfind("Could not parse datetime, check format! ", 0), 0u) << e.what();
        }
    }
}

} // namespace
