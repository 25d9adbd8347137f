#pragma once
// The engine's logging hook. The engine reports what it logs (scene loads, exceptions in
// routines and callbacks, missing assets) through Report; the game's logger attaches a
// handler and decides what to show. Without a handler the report goes to the console.
// Print writes to the console directly, for sinks that are the console; rich-text tags become
// ANSI styles on a terminal and are dropped elsewhere (ConsoleMarkup). A report may name the
// object it is about (its context), which a handler may show or select by.
#include <exception>
#include <functional>
#include <string>

namespace Engine {

enum class ConsoleSeverity { Info, Warning, Error, Exception };

class Object;

class Console {
public:
    using Handler = std::function<void(ConsoleSeverity, const std::string&)>;
    using ContextHandler = std::function<void(ConsoleSeverity, const std::string&, Object* context)>;

    static void Report(ConsoleSeverity severity, const std::string& message, Object* context = nullptr);
    static void Print(ConsoleSeverity severity, const std::string& message);

    // One handler at a time; an empty handler restores console output.
    static void SetHandler(Handler handler);
    // The same, for a handler that also takes the context.
    static void SetContextHandler(ContextHandler handler);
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
