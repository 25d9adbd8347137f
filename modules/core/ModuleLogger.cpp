/*
 * Builds a line from a coloured opening, the module's short runtime class name in brackets and the
 * message in italics, then reports it to the engine console. The three public methods share one
 * writer and differ in threshold, colour and severity.
 */
#include "modules/core/ModuleLogger.h"

#include <string>
#include <typeinfo>

#include "engine/base/Console.h"
#include "engine/base/StaticReset.h"
#include "modules/core/IModule.h"
#include "modules/core/ModuleNaming.h"

namespace Kestro::Modules::Core {
namespace {

constexpr std::int32_t DefaultLevel = 3;

void Write(std::int32_t threshold, const char* opening, Engine::ConsoleSeverity severity, const IModule& module,
           std::string_view msg) {
    // Tested before the text is built, so a filtered message costs no string work: at level 2 a
    // warning (2) passes and information (3) returns here.
    if (ModuleLogger::LogLevel < threshold) return;
    std::string line = opening;
    line += '[';
    line += ShortTypeName(typeid(module));
    line += ']';
    line += " </b></color> - <i>\"";
    line += msg;
    line += "\"</i>";
    Engine::Console::Report(severity, line);
}

[[maybe_unused]] const bool reset = Engine::StaticReset::Register([] { ModuleLogger::LogLevel = DefaultLevel; });

} // namespace

std::int32_t ModuleLogger::LogLevel = DefaultLevel;

void ModuleLogger::LogError(const IModule& module, std::string_view msg) {
    Write(1, "<color=#f23452><b> ", Engine::ConsoleSeverity::Error, module, msg);
}

void ModuleLogger::LogWarning(const IModule& module, std::string_view msg) {
    Write(2, "<color=#ffa500><b> ", Engine::ConsoleSeverity::Warning, module, msg);
}

void ModuleLogger::Log(const IModule& module, std::string_view msg) {
    Write(3, "<color=#ffee11><b> ", Engine::ConsoleSeverity::Info, module, msg);
}

} // namespace Kestro::Modules::Core
