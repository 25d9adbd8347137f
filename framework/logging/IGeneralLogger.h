#pragma once
// A sink that receives every passing message with its severity.
#include "framework/logging/Severity.h"
#include "engine/base/Object.h"

#include <optional>
#include <string>

namespace Kestro::Skyrondel::Utility::Logging {

class IGeneralLogger {
public:
    virtual ~IGeneralLogger() = default;
    virtual void Log(const std::string& message, const std::optional<std::string>& region, Engine::Object* context,
                     Severity severity) = 0;
};

} // namespace Kestro::Skyrondel::Utility::Logging
