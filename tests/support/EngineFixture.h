#pragma once
// Helpers for tests that drive engine frames: a fixed frame delta and a capture of what
// the engine logs.
#include "engine/base/Console.h"
#include "engine/runtime/Runtime.h"

#include <string>
#include <vector>

namespace TestSupport {

struct LoggedLine {
    Engine::ConsoleSeverity severity;
    std::string message;
};

// Captures the engine's reports for the life of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LoggedLine>& Lines() const { return lines; }
    bool Contains(Engine::ConsoleSeverity severity, const std::string& fragment) const;

private:
    std::vector<LoggedLine> lines;
};

// 1/16 s: exact in binary and under the clocks' cap on a frame.
inline void StepFrames(int count, float delta = 0.0625f) {
    for (int i = 0; i < count; ++i) Engine::Runtime::Step(delta);
}

} // namespace TestSupport
