/*
 * Pins down which texts ServerDateTime::Parse turns into Unix seconds and which give nullopt.
 * Texts without an offset are read in the process time zone, which the fixture sets to Berlin, so
 * the expected numbers depend on TZ. The plain call wants a date with a full time; the ShortForms
 * argument also admits a bare date and a time without seconds.
 */
#include "modules/text/ServerDateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/ScopedEnvironment.h"

namespace {

using Kestro::Modules::Text::ServerDateTime;

class ServerDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.Set("TZ", "Europe/Berlin");
        // The C library keeps the zone it last read, so a change of TZ needs tzset before local
        // times follow it.
        tzset();
    }
    void TearDown() override { tzset(); } // after the environment is put back

    TestSupport::ScopedEnvironment environment;
};

TEST_F(ServerDateTimeTest, ReadsTheServerForms) {
    const std::int64_t noonUtc = 1772712000; // 2026-03-05 12:00:00 UTC
    // Berlin is one hour ahead of UTC in March and two in July. An offset is subtracted: 14:30 at
    // +02:30 is 12:00 UTC.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"2026-03-05 13:00:00", noonUtc},           // local, winter time
        {"2026-03-05 13:00:00.999999", noonUtc},    // fraction dropped
        {"2026-03-05T13:00:00", noonUtc},
        {"2026-03-05T12:00:00Z", noonUtc},
        {"2026-03-05T12:00:00.5Z", noonUtc},
        {"2026-03-05T14:30:00+02:30", noonUtc},
        {"2026-03-05T14:00:00+0200", noonUtc},
        {"2026-03-05T07:00:00-05", noonUtc},
        {"2026-07-05 14:00:00", noonUtc + 122 * 86400}, // summer time
        {"1970-01-01T00:00:00Z", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ServerDateTime::Parse(text), expected) << text;
}

// -1 is also what mktime returns on failure, so a parser must not take that value alone as an
// error.
TEST_F(ServerDateTimeTest, TheLocalSecondBeforeTheEpochIsADate) {
    environment.Set("TZ", "UTC");
    tzset();
    EXPECT_EQ(ServerDateTime::Parse("1969-12-31 23:59:59"), -1);
}

TEST_F(ServerDateTimeTest, AnythingElseIsNoDate) {
    // Z is refused after the form with a space, though the T form takes it.
    for (const char* bad : {"", "2026-03-05", "2026-03-05 13:00", "05.03.2026 13:00:00", "2026-3-5 13:00:00",
             "2026-02-30 10:00:00", "2026-03-05 24:00:00", "2026-03-05 13:00:00Z", "2026-03-05T13:00:00+25:00",
             "2026-03-05T13:00:00.", "2026-03-05T13:00:00 ", "now"})
        EXPECT_EQ(ServerDateTime::Parse(bad), std::nullopt) << bad;
}

TEST_F(ServerDateTimeTest, ShortFormsOnlyWhenAsked) {
    const auto shortForms = ServerDateTime::ShortForms::Accepted;
    // 23:00 UTC of the day before, 13 hours less than 1772712000.
    const std::int64_t midnightUtc = 1772665200; // 2026-03-05 00:00:00 in Berlin
    EXPECT_EQ(ServerDateTime::Parse("2026-03-05", shortForms), midnightUtc);
    EXPECT_EQ(ServerDateTime::Parse("2026-03-05 13:00", shortForms), midnightUtc + 13 * 3600);
    EXPECT_EQ(ServerDateTime::Parse("2026-03-05T12:00Z", shortForms), midnightUtc + 13 * 3600);
    EXPECT_EQ(ServerDateTime::Parse("2026-03-05T13:00:00", shortForms), midnightUtc + 13 * 3600);
    for (const char* bad : {"2026-02-30", "2026-03-05 13", "2026-03-05 13:00.5", "2026-03-05 13:00Z", "03/05/2026"})
        EXPECT_EQ(ServerDateTime::Parse(bad, shortForms), std::nullopt) << bad;
}

} // namespace
