/*
 * Routes engine messages to one installed handler, or to the standard streams when there is none.
 * Exceptions are first turned into text and then take the same route. Both kinds of handler share
 * a single slot, so setting either replaces the other.
 */
#include "engine/base/Console.h"

#include "engine/base/ConsoleMarkup.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"

#include <iostream>
#include <unistd.h>

namespace Engine {
namespace {
Console::ContextHandler& CurrentHandler() {
    static ResettableStatic<Console::ContextHandler> handler;
    return *handler;
}
} // namespace

void Console::Report(ConsoleSeverity severity, const std::string& message, Object* context) {
    auto& handler = CurrentHandler();
    // A handler replaces printing; one that also wants the console output has to call Print
    // itself.
    if (handler) handler(severity, message, context);
    else Print(severity, message);
}

void Console::Print(ConsoleSeverity severity, const std::string& message) {
    const bool toOut = severity == ConsoleSeverity::Info;
    auto& stream = toOut ? std::cout : std::cerr;
    // The stream in use is tested on its own, since one of the two may be a terminal while the
    // other is redirected to a file.
    stream << ConsoleText(message, ::isatty(toOut ? STDOUT_FILENO : STDERR_FILENO) == 1) << '\n';
    stream.flush();
}

void Console::SetHandler(Handler handler) {
    // An empty handler has to clear the slot. Wrapped in the lambda below it would count as set,
    // and the next report would throw std::bad_function_call.
    if (!handler) return SetContextHandler(nullptr);
    SetContextHandler([handler = std::move(handler)](ConsoleSeverity severity, const std::string& message, Object*) {
        handler(severity, message);
    });
}

void Console::SetContextHandler(ContextHandler handler) { CurrentHandler() = std::move(handler); }

void Console::ReportException(const std::exception& error) {
    if (auto engineError = dynamic_cast<const Exception*>(&error)) {
        // An observed engine exception was logged when it was made; once is enough.
        if (Exception::HasObserver()) return;
        Report(ConsoleSeverity::Exception, std::string(engineError->KindName()) + ": " + engineError->Message());
    } else {
        Report(ConsoleSeverity::Exception, std::string("Exception: ") + error.what());
    }
}

void Console::ReportCurrentException() {
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // within a catch block; with no active exception, throw ends the program.
        throw;
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        Report(ConsoleSeverity::Exception, "Exception: an error of unknown kind was thrown");
    }
}

const char* Console::SeverityName(ConsoleSeverity severity) {
    switch (severity) {
    case ConsoleSeverity::Info: return "Info";
    case ConsoleSeverity::Warning: return "Warning";
    case ConsoleSeverity::Error: return "Error";
    case ConsoleSeverity::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Info";
}

} // namespace Engine
