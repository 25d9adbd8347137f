#pragma once
// The sink that writes passing messages to the engine console, unchanged and without their
// region: information lines up to Debug, then warning, error and exception lines.
#include "framework/logging/IGeneralLogger.h"

namespace Kestro::Skyrondel::Utility::Logging {

class ConsoleLogger : public IGeneralLogger {
public:
    // Throws ArgumentOutOfRangeException for a severity outside the six values.
    void Log(const std::string& message, const std::optional<std::string>& region, Engine::Object* context,
             Severity severity) override;
};

} // namespace Kestro::Skyrondel::Utility::Logging
