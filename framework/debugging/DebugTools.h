#pragma once
// A text log file and screenshots in the per-user data directory, for developers. The
// component removes itself at creation; the static operations make the log and screenshot
// managers on first use, and the log file is closed when the application quits.
#include "engine/scene/Behaviour.h"
#include "framework/debugging/LogManager.h"
#include "framework/debugging/ScreenShotManager.h"

#include <filesystem>
#include <string>

namespace Kestro::Skyrondel::Utility::Debugging {

class DebugTools : public Engine::Behaviour {
public:
    void Awake() override;

    static std::filesystem::path BaseDirectory();
    static Debugging::ScreenShotManager& ScreenShotManager();
    static Debugging::LogManager& LogManager();

    // The path the next frame is written to.
    static std::filesystem::path MakeScreenshot();
    static void Log(const std::string& text);
    // Closes the log; the application may quit.
    static bool ApplicationOnWantsToQuit();
};

} // namespace Kestro::Skyrondel::Utility::Debugging
