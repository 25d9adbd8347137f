#include "app/Options.h"

#include <gtest/gtest.h>

TEST(Options, ParsesEveryOption) {
    auto r = App::ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--settings", "s.json",
                                "--screenshot", "last.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.settings, "s.json");
    EXPECT_EQ(r.options.screenshot, "last.png");
}

TEST(Options, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--bogus"}, {"--data-dir", ""},
        {"--screenshot"}, {"--screenshot", ""},
    };
    for (const auto& args : bad) EXPECT_NE(App::ParseOptions(args).error, "") << args[0];
}
