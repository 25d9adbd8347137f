#pragma once
// Captures what is written straight to the console (standard output and error) for the life
// of the object.
#include "engine/base/Console.h"

#include <iostream>
#include <sstream>
#include <string>

namespace TestSupport {

class ConsoleCapture {
public:
    ConsoleCapture() : oldOut(std::cout.rdbuf(out.rdbuf())), oldErr(std::cerr.rdbuf(err.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }

private:
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* oldOut;
    std::streambuf* oldErr;
};

// Collects the lines reported to the engine's logging hook at severity Error, one a line,
// for the life of the object.
class ReportedErrors {
public:
    ReportedErrors() {
        Engine::Console::SetHandler([this](Engine::ConsoleSeverity severity, const std::string& line) {
            if (severity == Engine::ConsoleSeverity::Error) text += line + "\n";
        });
    }
    ~ReportedErrors() { Engine::Console::SetHandler(nullptr); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace TestSupport
