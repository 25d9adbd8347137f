/*
 * Checks the markup and severity of logged lines and the level that filters them. The module is
 * passed only so that its class name can head the line, and a log capture collects what is written
 * for comparison.
 */
#include "modules/core/ModuleLogger.h"

#include <gtest/gtest.h>

#include "modules/core/IModule.h"
#include "support/EngineFixture.h"

namespace {

using Engine::ConsoleSeverity;
using Kestro::Modules::Core::ModuleLogger;

// The expected lines contain this class name, so renaming it changes them.
class SpeakingModule : public Kestro::Modules::Core::IModule {
public:
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
};

TEST(ModuleLoggerTest, LinesAreColouredAndNameTheModule) {
    TestSupport::LogCapture log;
    SpeakingModule module;
    ModuleLogger::Log(module, "hello");
    ModuleLogger::LogWarning(module, "careful");
    ModuleLogger::LogError(module, "broken");

    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].message, "<color=#ffee11><b> [SpeakingModule] </b></color> - <i>\"hello\"</i>");
    EXPECT_EQ(log.Lines()[0].severity, ConsoleSeverity::Info);
    EXPECT_EQ(log.Lines()[1].message, "<color=#ffa500><b> [SpeakingModule] </b></color> - <i>\"careful\"</i>");
    EXPECT_EQ(log.Lines()[1].severity, ConsoleSeverity::Warning);
    EXPECT_EQ(log.Lines()[2].message, "<color=#f23452><b> [SpeakingModule] </b></color> - <i>\"broken\"</i>");
    EXPECT_EQ(log.Lines()[2].severity, ConsoleSeverity::Error);
}

TEST(ModuleLoggerTest, LevelDecidesWhichKindsAreWritten) {
    struct Case {
        int level;
        std::size_t lines; // of one error, one warning and one information line
    };
    // Each level lets through one more kind: none at 0, the error alone at 1, all three at 3.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        TestSupport::LogCapture log;
        SpeakingModule module;
        // The level is static and outlasts the test; the last case leaves it at 3, where all three
        // kinds are written.
        ModuleLogger::LogLevel = c.level;
        ModuleLogger::LogError(module, "e");
        ModuleLogger::LogWarning(module, "w");
        ModuleLogger::Log(module, "i");
        EXPECT_EQ(log.Lines().size(), c.lines) << "level " << c.level;
        if (c.lines > 0) {
            // The error is logged first, so it must lead whenever a line gets through.
            EXPECT_EQ(log.Lines()[0].severity, ConsoleSeverity::Error);
        }
    }
}

} // namespace
