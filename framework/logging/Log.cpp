/*
 * Routes messages to registered sinks by severity. The Write variants meet in the four-argument
 * Write, which asks Passes about the threshold, then raises the list of that severity and after it
 * the general list. Registering a sink adds its calls to these lists and keeps the tokens, so that
 * unregistering takes out just those calls. The shared state is one LogState, which a reset
 * empties. Awake makes the component the source of thresholds and leads engine exceptions and
 * console messages into the same path.
 */
#include "framework/logging/Log.h"

#include "framework/logging/ConsoleLogger.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace Kestro::Skyrondel::Utility::Logging {
namespace {

// One registered sink. Either logger or general is set, never both, and that decides which tokens
// count. The pointer here keeps the sink alive for the callbacks, which hold it raw.
struct Registration {
    const void* identity; // the sink's whole object, so a sink of both kinds is held once
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<IGeneralLogger> general;
    std::array<Engine::EventToken, SeverityCount> tokens{};
    Engine::EventToken generalToken = 0;
};

struct LogState {
    std::array<Log::LogCallback, SeverityCount> onWrite;
    Log::GeneralLogCallback onWriteGeneral;
    std::atomic<std::shared_ptr<const Log>> instance;
    // A reset leaves this object in place, so the console sink keeps one identity and can be found
    // again to unregister it.
    std::shared_ptr<ConsoleLogger> consoleLogger = std::make_shared<ConsoleLogger>();
    std::vector<Registration> loggers;
    std::atomic<int> exceptionSubscriptions{0};
};

// Takes the callbacks out of the lists but leaves the entry itself; callers erase it afterwards,
// as the entry is a reference into that vector.
void Detach(LogState& state, const Registration& entry) {
    if (entry.logger)
        for (int i = 0; i < SeverityCount; ++i) state.onWrite[i].Remove(entry.tokens[i]);
    else
        state.onWriteGeneral.Remove(entry.generalToken);
}

LogState& State() {
    // Never destroyed: exceptions may be made at exit.
    static Engine::ResettableStatic<LogState> state([](LogState& current) {
        // The observer goes first, so an exception made during the rest of the reset is not
        // written to lists being cleared.
        Engine::Exception::SetObserver(nullptr);
        for (auto& list : current.onWrite) list.Clear();
        current.onWriteGeneral.Clear();
        current.instance.store(nullptr);
        current.loggers.clear();
        current.exceptionSubscriptions = 0;
    });
    return *state;
}

std::vector<Registration>::iterator FindSink(LogState& state, const void* identity) {
    return std::find_if(state.loggers.begin(), state.loggers.end(),
                        [identity](const Registration& entry) { return entry.identity == identity; });
}

// Info becomes Debug, so a plain console line needs a threshold below Debug to pass. An unknown
// value also counts as Debug instead of throwing.
Severity FromConsole(Engine::ConsoleSeverity severity) {
    switch (severity) {
    case Engine::ConsoleSeverity::Info: return Severity::Debug;
    case Engine::ConsoleSeverity::Warning: return Severity::Warning;
    case Engine::ConsoleSeverity::Error: return Severity::Error;
    case Engine::ConsoleSeverity::Exception: return Severity::Exception;
    }
    return Severity::Debug;
}
} // namespace

void Log::WriteFrame(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Frame);
}
void Log::WriteVerbose(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Verbose);
}
void Log::WriteDebug(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Debug);
}
void Log::WriteWarning(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Warning);
}
void Log::WriteError(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Error);
}
void Log::WriteException(const std::string& message, const Region& region, Engine::Object* context) {
    Write(message, region, context, Severity::Exception);
}
// Without a region the default threshold applies.
void Log::Write(const std::string& message, Severity severity) { Write(message, std::nullopt, nullptr, severity); }
void Log::Write(const std::string& message, const Region& region, Severity severity) {
    Write(message, region, nullptr, severity);
}

bool Log::Passes(Severity severity, const Region& region) {
    // The loaded pointer shares ownership, so the component stays alive while it is asked, even if
    // the instance is replaced meanwhile.
    auto instance = State().instance.load();
    const Severity threshold = instance ? instance->GetMinSeverity(region) : Severity::Debug;
    // The comparison is strict: with a threshold of Debug, also the one used without an instance,
    // Warning passes and Debug does not. A threshold of Exception stops all six severities.
    return threshold < severity;
}

void Log::Write(const std::string& message, const Region& region, Engine::Object* context, Severity severity) {
    if (!Passes(severity, region)) return;
    OnWrite(severity).Raise(message, region, context);
    State().onWriteGeneral.Raise(message, region, context, severity);
}

Log::LogCallback& Log::OnWrite(Severity severity) {
    const auto index = static_cast<int>(severity);
    // Checked as an int, which catches values on both sides of the array, such as -1 and
    // SeverityCount.
    if (index < 0 || index >= SeverityCount)
        throw Engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'severity')");
    return State().onWrite[index];
}

Log::GeneralLogCallback& Log::OnWriteGeneral() { return State().onWriteGeneral; }

void Log::RegisterLogger(const std::shared_ptr<ILogger>& logger) {
    auto& state = State();
    // The cast gives the address of the whole object, the same through either interface, so a sink
    // that implements both and is registered through one is ignored when it comes through the
    // other. A null pointer gives null and is turned away on the next line.
    const void* identity = dynamic_cast<const void*>(logger.get());
    if (!logger || FindSink(state, identity) != state.loggers.end()) return;
    Registration entry{identity, logger, nullptr};
    ILogger* sink = logger.get();
    using Call = void (ILogger::*)(const std::string&, const Region&, Engine::Object*);
    // The order must follow the numeric order of Severity, because one index picks the call, the
    // list and the token.
    const std::array<Call, SeverityCount> calls{&ILogger::LogFrame,   &ILogger::LogVerbose, &ILogger::LogDebug,
                                                &ILogger::LogWarning, &ILogger::LogError,   &ILogger::LogException};
    for (int i = 0; i < SeverityCount; ++i)
        entry.tokens[i] = state.onWrite[i].Add([sink, call = calls[i]](const std::string& message, const Region& region,
                                                                        Engine::Object* context) {
            (sink->*call)(message, region, context);
        });
    state.loggers.push_back(std::move(entry));
}

void Log::RegisterLogger(const std::shared_ptr<IGeneralLogger>& logger) {
    auto& state = State();
    const void* identity = dynamic_cast<const void*>(logger.get());
    if (!logger || FindSink(state, identity) != state.loggers.end()) return;
    Registration entry{identity, nullptr, logger};
    IGeneralLogger* sink = logger.get();
    // One subscription is enough here: the general list passes the severity along, where the other
    // kind of sink needs a callback in each list.
    entry.generalToken = state.onWriteGeneral.Add(
        [sink](const std::string& message, const Region& region, Engine::Object* context, Severity severity) {
            sink->Log(message, region, context, severity);
        });
    state.loggers.push_back(std::move(entry));
}

void Log::UnregisterLogger(const std::shared_ptr<ILogger>& logger) {
    auto& state = State();
    auto found = FindSink(state, dynamic_cast<const void*>(logger.get()));
    // The end test must come before found is read. A sink registered through the other interface
    // has no logger here and stays registered.
    if (!logger || found == state.loggers.end() || !found->logger) return;
    Detach(state, *found);
    state.loggers.erase(found);
}

void Log::UnregisterLogger(const std::shared_ptr<IGeneralLogger>& logger) {
    auto& state = State();
    auto found = FindSink(state, dynamic_cast<const void*>(logger.get()));
    if (!logger || found == state.loggers.end() || !found->general) return;
    Detach(state, *found);
    state.loggers.erase(found);
}

// Detaches registered sinks alone; callbacks added directly through OnWrite or OnWriteGeneral
// stay, and LoggerCount does not count them either.
void Log::UnregisterAllLoggers(bool keepConsoleLogger) {
    auto& state = State();
    for (const auto& entry : state.loggers) Detach(state, entry);
    state.loggers.clear();
    if (keepConsoleLogger) UseConsoleLogger(true);
}

void Log::UseConsoleLogger(bool use) {
    auto& state = State();
    std::shared_ptr<IGeneralLogger> console = state.consoleLogger;
    // Repeating this is harmless, as a sink already held is not added again.
    if (use) RegisterLogger(console);
    else UnregisterLogger(console);
}

std::size_t Log::LoggerCount() { return State().loggers.size(); }

void Log::Awake() {
    Behaviour::Awake();
    auto& state = State();
    // The latest component to awake replaces the earlier one as the source of thresholds. The
    // stored pointer keeps it alive until the next replacement or reset, and shared_from_this
    // requires that a shared pointer already owns it.
    state.instance.store(std::static_pointer_cast<const Log>(shared_from_this()));
    if (useConsoleLogger) UseConsoleLogger(true);
    // Raised before the observer is set, since OnExceptionMade writes nothing while the count is
    // 0.
    ++state.exceptionSubscriptions;
    Engine::Exception::SetObserver(&Log::OnExceptionMade);
    Engine::Console::SetContextHandler(
        [](Engine::ConsoleSeverity severity, const std::string& message, Engine::Object* context) {
            Write(message, std::nullopt, context, FromConsole(severity));
        });
}

// Writes the message once for each Awake since the last reset, so two give two lines. The count is
// read once, which fixes the number of lines even if it changes during the loop.
void Log::OnExceptionMade(const Engine::Exception& error) {
    const int subscriptions = State().exceptionSubscriptions.load();
    for (int i = 0; i < subscriptions; ++i) WriteException(error.Message());
}

// Regions and severities are parallel lists joined by index. With regions "Net" and "UI" but the
// single severity Warning, "Net" gets Warning and "UI" the default. If a region is listed twice,
// its first place counts.
Severity Log::GetMinSeverity(const Region& region) const {
    if (region) {
        auto found = std::find(regions.begin(), regions.end(), *region);
        auto index = static_cast<std::size_t>(found - regions.begin());
        // A region past the end of severities has no threshold of its own.
        if (found != regions.end() && index < severities.size()) return severities[index];
    }
    return defaultSeverity;
}

} // namespace Kestro::Skyrondel::Utility::Logging

// Names are written out by hand, so a value added to Severity needs its own line here.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Logging::Severity, "Kestro.Skyrondel.Utility.Logging.Severity",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Logging::Severity;
    type.Value("Frame", Severity::Frame)
        .Value("Verbose", Severity::Verbose)
        .Value("Debug", Severity::Debug)
        .Value("Warning", Severity::Warning)
        .Value("Error", Severity::Error)
        .Value("Exception", Severity::Exception);
}

// Makes the settings reachable by name; regions and severities are separate fields, so an edit to
// one must keep the other in step.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Logging::Log, "Kestro.Skyrondel.Utility.Logging.Log",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Logging::Log;
    type.Base<Engine::Behaviour>()
        .Field("useConsoleLogger", &Log::useConsoleLogger)
        .Field("defaultSeverity", &Log::defaultSeverity)
        .Field("regions", &Log::regions)
        .Field("severities", &Log::severities);
}
