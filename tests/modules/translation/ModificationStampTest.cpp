/*
 * Checks how dates in the translation server's records become whole-second stamps, and which
 * record of a version supplies the stamp. Dates are read in the local time zone, so tests with
 * exact numbers set TZ first.
 */
#include "modules/translation/ModificationStamp.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "support/ScopedEnvironment.h"

namespace {

using namespace Kestro::Modules::Translation;

class ModificationStampTest : public ::testing::Test {
protected:
    void UseTimeZone(const char* zone) {
        environment->Set("TZ", zone);
        tzset();
    }
    void TearDown() override {
        // The old TZ has to be back before tzset reads it; the other order would leave the test's
        // zone in force.
        environment.reset();
        tzset();
    }
    // Optional so that TearDown can end it early, before the fixture's members are destroyed.
    std::optional<TestSupport::ScopedEnvironment> environment{std::in_place};
};

TEST_F(ModificationStampTest, DatesAreDeviceLocalTimeInWholeSeconds) {
    UseTimeZone("UTC0");
    EXPECT_EQ(ModificationStamp::Parse("2024-03-01 12:30:15"), 1709296215);
    EXPECT_EQ(ModificationStamp::Parse("2024-03-01T12:30:15.999999"), 1709296215);
    EXPECT_EQ(ModificationStamp::Parse("2024-03-01"), 1709251200);
    // POSIX zone strings count westward, so -2 lies east: 12:30:15 there is 10:30:15 UTC, 7200
    // seconds less.
    UseTimeZone("XYZ-2"); // two hours east of UTC
    EXPECT_EQ(ModificationStamp::Parse("2024-03-01 12:30:15"), 1709296215 - 7200);
}

TEST_F(ModificationStampTest, TextsThatAreNoDateAreRefused) {
    for (const char* text : {"", "yesterday", "2024-02-31 00:00:00", "2024-13-01", "2024-03-01 25:00:00", "2024-03-01 12"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ModificationStamp::Parse(text));
    }
}

TEST_F(ModificationStampTest, LastActiveRecordOfTheVersionWins) {
    UseTimeZone("UTC0");
    auto record = [](std::string version, bool active, std::string date) {
        return TranslationVersion{"", std::move(version), active, LastMod{std::move(date), "", ""}};
    };
    // The dates are 60, 120, 180 and 240 seconds after the epoch. The inactive record and
    // "0.1.00", which is compared as text, drop out, so 120 wins over 60.
    const std::vector<TranslationVersion> versions{record("0.1.0", true, "1970-01-01 00:01:00"),
                                                   record("0.1.0", true, "1970-01-01 00:02:00"),
                                                   record("0.1.0", false, "1970-01-01 00:03:00"),
                                                   record("0.1.00", true, "1970-01-01 00:04:00")};
    EXPECT_EQ(ModificationStamp::FromVersions(versions, "0.1.0", 5), 120);
    // The third argument is returned when no record matches. A matching record with a bad date
    // gives Unreadable instead, not 5.
    EXPECT_EQ(ModificationStamp::FromVersions(versions, "0.9.0", 5), 5);
    EXPECT_EQ(ModificationStamp::FromVersions({record("0.1.0", true, "soon")}, "0.1.0", 5), ModificationStamp::Unreadable);
}

} // namespace
