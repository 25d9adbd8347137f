#pragma once
// The program's logger. A message (text, severity, optional region naming a topic, optional
// context object) passes only when its severity is strictly above its region's threshold,
// so nothing lets Frame pass; a passing message goes to the sinks of its severity, then to
// every general sink. The thresholds come from the Log component created last (Debug for
// every region while there is none). Creating a Log component registers the console sink
// (when useConsoleLogger is set), routes the engine's own reports through Write, and adds
// one subscription to the engine's exceptions: each subscription writes the message of
// every engine exception made afterwards at severity Exception.
#include "framework/logging/IGeneralLogger.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/Severity.h"
#include "engine/base/Event.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Logging {

class ConsoleLogger;

class Log : public Engine::Behaviour {
public:
    using Region = std::optional<std::string>;
    using LogCallback = Engine::Event<const std::string&, const Region&, Engine::Object*>;
    using GeneralLogCallback = Engine::Event<const std::string&, const Region&, Engine::Object*, Severity>;

    static void WriteFrame(const std::string& message, const Region& region = std::nullopt, Engine::Object* context = nullptr);
    static void WriteVerbose(const std::string& message, const Region& region = std::nullopt, Engine::Object* context = nullptr);
    static void WriteDebug(const std::string& message, const Region& region = std::nullopt, Engine::Object* context = nullptr);
    static void WriteWarning(const std::string& message, const Region& region = std::nullopt, Engine::Object* context = nullptr);
    static void WriteError(const std::string& message, const Region& region = std::nullopt, Engine::Object* context = nullptr);
    static void WriteException(const std::string& message, const Region& region = std::nullopt,
                               Engine::Object* context = nullptr);
    static void Write(const std::string& message, Severity severity);
    static void Write(const std::string& message, const Region& region, Severity severity);
    // Throws ArgumentOutOfRangeException for a severity outside the six values.
    static void Write(const std::string& message, const Region& region, Engine::Object* context, Severity severity);
    // Whether a message of this severity and region would pass now: lets a caller skip
    // building a message nobody receives.
    static bool Passes(Severity severity, const Region& region = std::nullopt);

    // The sink lists: one per severity, and the general one.
    static LogCallback& OnWrite(Severity severity);
    static GeneralLogCallback& OnWriteGeneral();

    // A sink already registered (under either interface) is not added again.
    static void RegisterLogger(const std::shared_ptr<ILogger>& logger);
    static void RegisterLogger(const std::shared_ptr<IGeneralLogger>& logger);
    static void UnregisterLogger(const std::shared_ptr<ILogger>& logger);
    static void UnregisterLogger(const std::shared_ptr<IGeneralLogger>& logger);
    static void UnregisterAllLoggers(bool keepConsoleLogger);
    static void UseConsoleLogger(bool use);
    static std::size_t LoggerCount();

    void Awake() override;
    // The region's own threshold when it is listed in regions, else defaultSeverity.
    Severity GetMinSeverity(const Region& region) const;

    bool useConsoleLogger = true;
    Severity defaultSeverity = Severity::Debug;
    std::vector<std::string> regions;
    std::vector<Severity> severities;

private:
    static void OnExceptionMade(const Engine::Exception& error);
};

} // namespace Kestro::Skyrondel::Utility::Logging
