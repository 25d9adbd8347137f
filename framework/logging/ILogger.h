/*
 * Declares a sink interface whose six operations share one signature, which lets Log.cpp keep them
 * in a single table of member pointers indexed by severity. The region is empty when the caller
 * named none, and the context may be null.
 */
#pragma once
// A sink with one operation per severity; Log::RegisterLogger adds each to its severity's
// list.
#include "engine/base/Object.h"

#include <optional>
#include <string>

namespace Kestro::Skyrondel::Utility::Logging {

class ILogger {
public:
    virtual ~ILogger() = default;
    // All six are pure, so a sink must define even those it ignores; changing one signature breaks
    // the table.
    virtual void LogFrame(const std::string& message, const std::optional<std::string>& region, Engine::Object* context) = 0;
    virtual void LogVerbose(const std::string& message, const std::optional<std::string>& region, Engine::Object* context) = 0;
    virtual void LogDebug(const std::string& message, const std::optional<std::string>& region, Engine::Object* context) = 0;
    virtual void LogWarning(const std::string& message, const std::optional<std::string>& region, Engine::Object* context) = 0;
    virtual void LogError(const std::string& message, const std::optional<std::string>& region, Engine::Object* context) = 0;
    virtual void LogException(const std::string& message, const std::optional<std::string>& region,
                              Engine::Object* context) = 0;
};

} // namespace Kestro::Skyrondel::Utility::Logging
