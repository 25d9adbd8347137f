/*
 * Feeds argument lists straight to App::ParseOptions and reads back a result with two parts: the
 * parsed options and an error text that stays empty on success. No game is started. One test
 * covers accepted values, one pairs each bad argument list with its exact message, and one checks
 * that the help text names the options and the data directory places.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

TEST(Options, ParsesEveryOption) {
    auto r = App::ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--settings", "s.json",
                                "--screenshot", "last.png", "--seed", "4294967295", "--input", "in.json", "--unpaced",
                                "--notification-data", " sale : 30 "});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.settings, "s.json");
    EXPECT_EQ(r.options.screenshot, "last.png");
    // 4294967295 is 2^32 - 1, the largest seed accepted; the refusal cases below try the next
    // number up.
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.input, "in.json");
    EXPECT_TRUE(r.options.unpaced);
    EXPECT_EQ(r.options.notificationData, " sale : 30 ") << "its spaces kept";
    EXPECT_EQ(App::ParseOptions({"--notification-data", ""}).options.notificationData, "") << "empty is launch data too";
    // Seed and notification data are optionals, so a caller can tell "not given" from a given 0 or
    // an empty text.
    EXPECT_FALSE(App::ParseOptions({}).options.seed.has_value());
    EXPECT_FALSE(App::ParseOptions({}).options.notificationData.has_value());
    EXPECT_TRUE(App::ParseOptions({"-h"}).options.help);
}

TEST(Options, RefusesBadInputWithItsOwnMessages) {
    // The repeat cases show that --seed=1 and --seed 2 count as the same option, and that -h does
    // not end parsing: the second --headless after it is still refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unknown option 'stray'"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--input", ""}, "--input needs a file"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--unpaced"}, "--unpaced needs --headless"},
        {{"--frames", "10", "--frames", "20"}, "--frames was given twice"},
        {{"--seed=1", "--seed", "2"}, "--seed was given twice"},
        {{"--headless", "-h", "--headless"}, "--headless was given twice"},
    };
    // The failure text reads args[0], so a case needs at least one argument.
    for (const auto& [args, message] : bad) EXPECT_EQ(App::ParseOptions(args).error, message) << args[0];
}

TEST(Options, HelpListsEveryOption) {
    const std::string help = App::HelpText("skyrondel");
    // rfind with position 0 can only match at the very start, so this demands that the help begins
    // with the usage text.
    EXPECT_EQ(help.rfind(App::UsageText("skyrondel"), 0), 0u);
    for (const char* option : {"--headless", "--frames N", "--data-dir DIR", "--settings FILE", "--screenshot FILE",
                               "--seed N", "--input FILE", "--notification-data TEXT", "--unpaced", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    for (const char* place : {"SKYRONDEL_DATA_DIR", "~/.local/share/kestro/skyrondel"})
        EXPECT_NE(help.find(place), std::string::npos) << place;
}
