/*
 * Pins down how numbers are shortened for display, with a table of values and expected texts, and
 * how a digit count that is too small is refused.
 */
#include "screens/ui/NumberFormatter.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
using Kestro::Skyrondel::NumberFormatter;

TEST(NumberFormatterTest, CutsWholeThousandsBehindASuffix) {
    struct Case {
        std::int32_t value, ignoreDigits;
        std::string expected;
    };
    // Three digits at a time are cut while at least ignoreDigits digits stay in front. With 2,
    // 1234567 becomes 1234K and stops, since 1M would leave one digit; with 1, 2147483647 goes on
    // to 2B. The rest is dropped without rounding, so 999999 gives 999K and -12345 gives -12K.
    for (const Case& c : {Case{1234, 2, "1234"}, Case{12345, 2, "12K"}, Case{999999, 2, "999K"}, Case{1234567, 2, "1234K"},
                          Case{12345678, 2, "12M"}, Case{2147483647, 2, "2147M"}, Case{99, 2, "99"}, Case{-12345, 2, "-12K"},
                          Case{1000, 1, "1K"}, Case{2147483647, 1, "2B"}})
        EXPECT_EQ(NumberFormatter::FormatNumber(c.value, c.ignoreDigits), c.expected) << c.value << " ignoring " << c.ignoreDigits;
    EXPECT_EQ(NumberFormatter::FormatCost(12345), "12K");
}

TEST(NumberFormatterTest, TooFewIgnoredDigitsThrow) {
    for (std::int32_t ignoreDigits : {0, -1}) {
        try {
            NumberFormatter::FormatNumber(5, ignoreDigits);
            // Reached when no exception came; it records a failure without ending the loop, so -1
            // is tried as well.
            ADD_FAILURE() << ignoreDigits;
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), "value of ignoreDigits was too small");
            EXPECT_EQ(error.ParamName(), "ignoreDigits");
        }
    }
}

} // namespace
