/*
 * Collects the engine's console messages in a list that a test can search by severity and text.
 */
#include "EngineFixture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    Engine::Console::SetHandler(
        [this](Engine::ConsoleSeverity severity, const std::string& message) { lines.push_back({severity, message}); });
}

// The handler holds this object's address, so it must go before the object does. No earlier
// handler is put back.
LogCapture::~LogCapture() { Engine::Console::SetHandler(nullptr); }

bool LogCapture::Contains(Engine::ConsoleSeverity severity, const std::string& fragment) const {
    for (const auto& line : lines)
        if (line.severity == severity && line.message.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace TestSupport
