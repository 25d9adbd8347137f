/*
 * Maps the six severities onto four kinds of console line and prints the message; region and
 * context are dropped.
 */
#include "framework/logging/ConsoleLogger.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Logging {

void ConsoleLogger::Log(const std::string& message, const std::optional<std::string>&, Engine::Object*,
                        Severity severity) {
    using Engine::ConsoleSeverity;
    // Each case returns, so the throw below is reached just by a number cast to Severity that
    // matches no enumerator. A new enumerator needs its own case here.
    switch (severity) {
    case Severity::Frame:
    case Severity::Verbose:
    case Severity::Debug: Engine::Console::Print(ConsoleSeverity::Info, message); return;
    case Severity::Warning: Engine::Console::Print(ConsoleSeverity::Warning, message); return;
    case Severity::Error: Engine::Console::Print(ConsoleSeverity::Error, message); return;
    case Severity::Exception: Engine::Console::Print(ConsoleSeverity::Exception, message); return;
    }
    throw Engine::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'severity')");
}

} // namespace Kestro::Skyrondel::Utility::Logging
