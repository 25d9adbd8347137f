#pragma once
// The engine's logging hook. The engine reports what it logs (scene loads, exceptions in
// routines and callbacks, missing assets) through Report; the game's logger attaches a
// handler and decides what to show. Without a handler the report goes to the console.
// Print writes to the console directly, for sinks that are the console; rich-text tags become
// ANSI styles on a terminal and are dropped elsewhere (ConsoleMarkup).
#include <exception>
#include <functional>
#include <string>

namespace Engine {

enum class ConsoleSeverity { Info, Warning, Error, Exception };

class Console {
public:
    using Handler = std::function<void(ConsoleSeverity, const std::string&)>;

    static void Report(ConsoleSeverity severity, const std::string& message);
    static void Print(ConsoleSeverity severity, const std::string& message);

    // One handler at a time; an empty handler restores console output.
    static void SetHandler(Handler handler);
    static const char* SeverityName(ConsoleSeverity severity);

    // Reports a caught exception at severity Exception as "Kind: message".
    static void ReportException(const std::exception& error);
    static void ReportCurrentException();
    // Runs a callback of scene code; what it throws is reported and goes no further.
    template <class Callback>
    static void Guard(Callback&& callback) {
        try {
            callback();
        } catch (...) {
            ReportCurrentException();
        }
    }
};

} // namespace Engine
