#pragma once
// The modules' own logger: coloured rich-text lines on the engine console, filtered by one
// numeric level (errors from 1, warnings from 2, information from 3; 0 silences it).
#include <cstdint>
#include <string_view>

namespace Kestro::Modules::Core {

class IModule;

class ModuleLogger {
public:
    static std::int32_t LogLevel; // 3 at start

    static void Log(const IModule& module, std::string_view msg);
    static void LogWarning(const IModule& module, std::string_view msg);
    static void LogError(const IModule& module, std::string_view msg);
};

} // namespace Kestro::Modules::Core
