/*
 * Checks the route of a log message: Log compares its severity with the threshold of its region,
 * or with a default, and hands what passes to the slot for that severity and then to the general
 * sinks. The sinks here only record or count what they get, and the tests read them afterwards.
 * Sinks are registered with Log itself and not with a component, which is why some tests need no
 * component at all. Exceptions and engine reports join the same route once a component exists.
 */
#include "support/ConsoleCapture.h"

#include "framework/logging/ConsoleLogger.h"
#include "framework/logging/Log.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using namespace Kestro::Skyrondel::Utility::Logging;
using Engine::GameObject;

// A component without the console sink, so a test's own sinks are the only receivers. The
// constructor clears the flag because it has to be off before AddComponent brings the component to
// life.
struct QuietLog : Log {
    QuietLog() { useConsoleLogger = false; }
};

struct Entry {
    std::string message;
    std::optional<std::string> region;
    Severity severity;
    std::string via;
    // Compares the fields, via included, so one vector comparison checks content, order and
    // delivery path together.
    bool operator==(const Entry&) const = default;
};

struct GeneralSink : IGeneralLogger {
    std::vector<Entry> entries;
    // Kept beside entries, index for index, so that comparing entries involves no pointers. The
    // objects are not owned.
    std::vector<Engine::Object*> contexts;
    void Log(const std::string& message, const std::optional<std::string>& region, Engine::Object* context,
             Severity severity) override {
        entries.push_back({message, region, severity, "general"});
        contexts.push_back(context);
    }
};

struct SlotSink : ILogger {
    std::vector<Entry> entries;
    // The slot methods receive no severity, so each override passes the one its own name stands
    // for; an entry with the wrong severity would mean that Log picked the wrong slot.
    void Note(const std::string& m, const std::optional<std::string>& r, Severity s) { entries.push_back({m, r, s, "slot"}); }
    void LogFrame(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override { Note(m, r, Severity::Frame); }
    void LogVerbose(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override { Note(m, r, Severity::Verbose); }
    void LogDebug(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override { Note(m, r, Severity::Debug); }
    void LogWarning(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override { Note(m, r, Severity::Warning); }
    void LogError(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override { Note(m, r, Severity::Error); }
    void LogException(const std::string& m, const std::optional<std::string>& r, Engine::Object*) override {
        Note(m, r, Severity::Exception);
    }
};

// Can be registered under either interface, and both paths raise the same counter, so a message
// delivered twice shows up as two calls.
struct BothSink : ILogger, IGeneralLogger {
    int calls = 0;
    void LogFrame(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void LogVerbose(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void LogDebug(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void LogWarning(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void LogError(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void LogException(const std::string&, const std::optional<std::string>&, Engine::Object*) override { ++calls; }
    void Log(const std::string&, const std::optional<std::string>&, Engine::Object*, Severity) override { ++calls; }
};

// One row of the threshold table. regions and severities belong together by index, and severities
// may be the shorter of the two. Without a component the default and both lists go unused.
struct ThresholdCase {
    const char* name;
    bool withComponent;
    Severity defaultSeverity;
    std::vector<std::string> regions;
    std::vector<Severity> severities;
    std::optional<std::string> region;
    Severity severity;
    bool passes;
};

// How test lists show a case: its name, not its bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }

class LogThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(LogThresholds, PassOnlyStrictlyAboveTheRegionThreshold) {
    const auto& c = GetParam();
    if (c.withComponent) {
        auto* log = GameObject::Create("Log")->AddComponent<QuietLog>();
        log->defaultSeverity = c.defaultSeverity;
        log->regions = c.regions;
        log->severities = c.severities;
    }
    auto sink = std::make_shared<GeneralSink>();
    Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(sink));
    EXPECT_EQ(Log::Passes(c.severity, c.region), c.passes);
    Log::Write("m", c.region, c.severity);
    EXPECT_EQ(sink->entries.size(), c.passes ? 1u : 0u);
}

using S = Severity;
// The comparison is strict: at threshold Debug a Debug message is dropped and a Warning passes,
// while at Verbose a Debug passes. Nothing ranks above Exception, so that threshold silences a
// region, and Frame, the lowest, can never pass. Case matters in region names, so "Powerups"
// misses "powerups" and falls to the default. In the last row "b" has index 1 but severities holds
// one value, so the default Debug applies and the Warning passes.
INSTANTIATE_TEST_SUITE_P(
    Table, LogThresholds,
    ::testing::Values(
        ThresholdCase{"NoComponentDebugDropped", false, S::Debug, {}, {}, std::nullopt, S::Debug, false},
        ThresholdCase{"NoComponentWarningPasses", false, S::Debug, {}, {}, "powerups", S::Warning, true},
        ThresholdCase{"DefaultDebugDropped", true, S::Debug, {}, {}, std::nullopt, S::Debug, false},
        ThresholdCase{"DefaultWarningPasses", true, S::Debug, {}, {}, std::nullopt, S::Warning, true},
        ThresholdCase{"RegionVerboseLetsDebugPass", true, S::Debug, {"powerups"}, {S::Verbose}, "powerups", S::Debug, true},
        ThresholdCase{"RegionVerboseDropsVerbose", true, S::Debug, {"powerups"}, {S::Verbose}, "powerups", S::Verbose, false},
        ThresholdCase{"RegionIsCaseSensitive", true, S::Debug, {"powerups"}, {S::Verbose}, "Powerups", S::Debug, false},
        ThresholdCase{"UnlistedRegionUsesDefault", true, S::Warning, {"powerups"}, {S::Verbose}, "multiplier", S::Warning, false},
        ThresholdCase{"RegionAtExceptionPassesNothing", true, S::Debug, {"x"}, {S::Exception}, "x", S::Exception, false},
        ThresholdCase{"FrameNeverPasses", true, S::Frame, {"x"}, {S::Frame}, "x", S::Frame, false},
        ThresholdCase{"VerbosePassesAtFrame", true, S::Frame, {}, {}, std::nullopt, S::Verbose, true},
        ThresholdCase{"RegionWithoutThresholdUsesDefault", true, S::Debug, {"a", "b"}, {S::Exception}, "b", S::Warning, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Log, PassingMessageReachesItsSeveritySlotThenGeneralSinks) {
    auto slot = std::make_shared<SlotSink>();
    auto general = std::make_shared<GeneralSink>();
    Log::RegisterLogger(std::shared_ptr<ILogger>(slot));
    Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(general));
    std::vector<std::string> order;
    Log::OnWrite(Severity::Error).Add([&](const std::string&, const std::optional<std::string>&, Engine::Object*) { order.push_back("slot"); });
    Log::OnWriteGeneral().Add([&](const std::string&, const std::optional<std::string>&, Engine::Object*, Severity) { order.push_back("general"); });

    Log::WriteWarning("w", "elementWarning");
    Log::WriteError("e");
    // No component exists here, so the threshold is Debug and this message must reach nobody.
    Log::WriteDebug("d");

    EXPECT_EQ(slot->entries, (std::vector<Entry>{{"w", "elementWarning", Severity::Warning, "slot"},
                                                 {"e", std::nullopt, Severity::Error, "slot"}}));
    EXPECT_EQ(general->entries, (std::vector<Entry>{{"w", "elementWarning", Severity::Warning, "general"},
                                                    {"e", std::nullopt, Severity::Error, "general"}}));
    // The first entry comes from the warning, which has no slot listener; the other two come from
    // the error, whose slot is served before the general listeners.
    EXPECT_EQ(order, (std::vector<std::string>{"general", "slot", "general"}));
}

TEST(Log, SinksAreRegisteredOnceAndUnregisteredOnlyWhenHeld) {
    auto slot = std::make_shared<SlotSink>();
    auto both = std::make_shared<BothSink>();
    Log::RegisterLogger(std::shared_ptr<ILogger>(slot));
    // The same object a second time: it must neither raise the count nor receive "once" twice.
    Log::RegisterLogger(std::shared_ptr<ILogger>(slot));
    // BothSink converts to both interfaces, so the cast decides how it is held.
    Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(both));
    Log::RegisterLogger(std::shared_ptr<ILogger>(both)); // refused: held as a general sink
    EXPECT_EQ(Log::LoggerCount(), 2u);

    Log::WriteError("once");
    EXPECT_EQ(slot->entries.size(), 1u);
    EXPECT_EQ(both->calls, 1);

    Log::UnregisterLogger(std::make_shared<SlotSink>()); // never registered
    Log::UnregisterLogger(std::shared_ptr<ILogger>(both)); // held, but as a general sink
    EXPECT_EQ(Log::LoggerCount(), 2u);
    Log::UnregisterLogger(std::shared_ptr<ILogger>(slot));
    Log::WriteError("after");
    EXPECT_EQ(slot->entries.size(), 1u);
    EXPECT_EQ(both->calls, 2);
}

TEST(Log, UnregisterAllDetachesEverySinkAndMayKeepTheConsole) {
    auto both = std::make_shared<BothSink>();
    auto slot = std::make_shared<SlotSink>();
    for (bool keepConsole : {true, false}) {
        Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(both));
        Log::RegisterLogger(std::shared_ptr<ILogger>(slot));
        Log::UnregisterAllLoggers(keepConsole);
        // The test never registers a console sink, yet one is counted when it is to be kept.
        EXPECT_EQ(Log::LoggerCount(), keepConsole ? 1u : 0u);
        TestSupport::ConsoleCapture console;
        Log::WriteError("gone");
        EXPECT_EQ(both->calls, 0);
        EXPECT_TRUE(slot->entries.empty());
        EXPECT_EQ(console.Err(), keepConsole ? "gone\n" : "");
        // Removes the console sink left from the first round, so the second starts with none.
        Log::UseConsoleLogger(false);
    }
}

TEST(Log, ConsoleSinkIsRegisteredByTheComponentOnceAndWritesMessagesUnchanged) {
    GameObject::Create("A")->AddComponent<Log>();
    GameObject::Create("B")->AddComponent<Log>();
    EXPECT_EQ(Log::LoggerCount(), 1u);
    TestSupport::ConsoleCapture console;
    Log::WriteWarning("careful", "powerups");
    Log::WriteDebug("hidden");
    EXPECT_EQ(console.Err(), "careful\n");
    EXPECT_EQ(console.Out(), "");
    // 6 lies outside the severities; the console sink refuses it when called directly, and
    // Log::Write refuses it as well.
    EXPECT_THROW(ConsoleLogger().Log("m", std::nullopt, nullptr, static_cast<Severity>(6)),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Log::Write("m", static_cast<Severity>(6)), Engine::ArgumentOutOfRangeException);
}

TEST(Log, EveryComponentLogsEachExceptionMadeOnce) {
    TestSupport::ConsoleCapture console;
    try {
        throw Engine::ArgumentException("before any component");
    } catch (const Engine::Exception&) {
    }
    GameObject::Create("A")->AddComponent<Log>();
    try {
        throw Engine::InvalidOperationException("one");
    } catch (const Engine::Exception&) {
    }
    GameObject::Create("B")->AddComponent<Log>();
    try {
        throw Engine::KeyNotFoundException("two");
    } catch (const Engine::Exception&) {
    }
    // Nothing logs "before any component", A alone logs "one", and A and B each log "two". All
    // three are caught right away, so the logging does not depend on an exception going uncaught.
    EXPECT_EQ(console.Err(), "one\ntwo\ntwo\n");
}

TEST(Log, ExceptionFromASinkDoesNotRecurseOrReplaceTheThrownOne) {
    GameObject::Create("Log")->AddComponent<QuietLog>();
    int calls = 0;
    Log::OnWrite(Severity::Exception).Add([&](const std::string&, const std::optional<std::string>&, Engine::Object*) {
        ++calls;
        // Making this exception would itself be logged and call the listener again; calls staying
        // at 1 shows that the nested one is held back.
        throw Engine::InvalidOperationException("sink failed");
    });
    try {
        throw Engine::FormatException("original");
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "original");
    }
    EXPECT_EQ(calls, 1);
}

TEST(Log, EngineReportsGoThroughTheThresholdsOnceAComponentExists) {
    GameObject* object = GameObject::Create("Log");
    object->AddComponent<QuietLog>();
    auto sink = std::make_shared<GeneralSink>();
    Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(sink));
    // Info does not rise above the default threshold, so only the warning is expected in the sink.
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "scene loaded");
    Engine::Console::Report(Engine::ConsoleSeverity::Warning, "missing asset", object);
    EXPECT_EQ(sink->entries, (std::vector<Entry>{{"missing asset", std::nullopt, Severity::Warning, "general"}}));
    EXPECT_EQ(sink->contexts, (std::vector<Engine::Object*>{object})) << "the report's context comes along";
}

TEST(Log, ACaughtEngineExceptionReportedByTheEngineIsLoggedOnce) {
    GameObject::Create("Log")->AddComponent<QuietLog>();
    auto sink = std::make_shared<GeneralSink>();
    Log::RegisterLogger(std::shared_ptr<IGeneralLogger>(sink));
    // What a routine or callback guard does with what it catches.
    Engine::Console::Guard([] { throw Engine::InvalidOperationException("from a routine"); });
    // A standard exception is not logged when it is made, so Guard's report is its only way into
    // the log.
    Engine::Console::Guard([] { throw std::runtime_error("from a library"); });
    // Fatal on failure, because the next lines index into entries.
    ASSERT_EQ(sink->entries.size(), 2u);
    EXPECT_EQ(sink->entries[0].message, "from a routine");
    EXPECT_NE(sink->entries[1].message.find("from a library"), std::string::npos);
}

} // namespace
