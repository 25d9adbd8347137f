/*
 * Asks one cache for fonts by path and size: a repeated pair returns the same handle, another size
 * a different one.
 */
#include "engine/render/FontCache.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCacheTest, OpensEachSizeOnceAndReportsAnUnreadableFontOnce) {
    TestSupport::LogCapture log;
    Engine::FontCache fonts;
    const auto& dejaVu = Engine::FontCache::DefaultFontPath();
    TTF_Font* small = fonts.Get(dejaVu, 12);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(fonts.Get(dejaVu, 12), small);
    EXPECT_NE(fonts.Get(dejaVu, 30), small);
    EXPECT_EQ(fonts.Get(dejaVu, 0), nullptr);

    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 12), nullptr);
    // A second size of the same bad path fails quietly: the single log line shows that the warning
    // goes by path, and that size 0 above added none.
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 14), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "/no/such/font.ttf"));
}

} // namespace
