/*
 * Gives static access to one log manager and one screenshot manager, both kept in the Managers
 * value behind Made. Log and MakeScreenshot go through the accessors, which create a manager when
 * it is first needed. Creating the log also registers the quit handler that closes it.
 */
#include "framework/debugging/DebugTools.h"

#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "platform/DataDirectory.h"

#include <memory>
#include <optional>

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Debugging::DebugTools, "Kestro.Skyrondel.Utility.Debugging.DebugTools",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Utility::Debugging {
namespace {

struct Managers {
    std::unique_ptr<Debugging::LogManager> log;
    std::unique_ptr<Debugging::ScreenShotManager> screenshots;
    std::optional<Engine::EventToken> quitting;
};

// The reset takes the quit handler off before dropping its token; otherwise the next log would
// register a second handler beside the old one. The log is closed before the managers are
// released.
Managers& Made() {
    static Engine::ResettableStatic<Managers> managers([](Managers& current) {
        if (current.quitting) Engine::Runtime::Quitting().Remove(*current.quitting);
        if (current.log) current.log->Close();
        current = Managers{};
    });
    return *managers;
}

} // namespace

void DebugTools::Awake() {
    Behaviour::Awake();
    Destroy(this);
}

std::filesystem::path DebugTools::BaseDirectory() { return Platform::DataDirectory::Get(); }

Debugging::ScreenShotManager& DebugTools::ScreenShotManager() {
    auto& made = Made();
    if (!made.screenshots) made.screenshots = std::make_unique<Debugging::ScreenShotManager>(BaseDirectory());
    return *made.screenshots;
}

Debugging::LogManager& DebugTools::LogManager() {
    auto& made = Made();
    // The handler is added only after the log exists, so there is one per log. If opening the file
    // throws, both stay unset and the next call tries again.
    if (!made.log) {
        made.log = std::make_unique<Debugging::LogManager>(BaseDirectory());
        made.quitting = Engine::Runtime::Quitting().Add([] { ApplicationOnWantsToQuit(); });
    }
    return *made.log;
}

std::filesystem::path DebugTools::MakeScreenshot() { return ScreenShotManager().MakeScreenshot(); }

void DebugTools::Log(const std::string& text) { LogManager().Write(text); }

bool DebugTools::ApplicationOnWantsToQuit() {
    // Reads the stored pointer rather than calling LogManager(), which would create a log file
    // just to close it.
    if (auto& log = Made().log) log->Close();
    return true;
}

} // namespace Kestro::Skyrondel::Utility::Debugging
