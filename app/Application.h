#pragma once
#include "app/Options.h"
#include "engine/input/InputScript.h"

#include <memory>
#include <optional>

struct SDL_Window;

namespace Engine {
class Renderer;
}

namespace App {

// Owns the window (or none, headless) and drives the engine's frame loop, paced at the
// target frame rate; window events become the application's pause, focus and quit, mouse
// and finger events the engine's pointer input. Frames are drawn into the window, or
// headless into a software surface when a screenshot is wanted. Headless frames advance
// the game clocks by exactly 1/60 s each, paced unless asked otherwise, so that a run with
// the same seed and input repeats itself.
class Application {
public:
    explicit Application(Options options, std::optional<Engine::InputScript> input = std::nullopt);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the window closes or the frame limit is reached; returns the exit status:
    // 1 also for a headless run whose start-up failed (the cause is the last line printed).
    int Run();

    static constexpr const char* NoDisplayMessage = "no display found: run with --headless, or set DISPLAY";

    static constexpr int WindowWidth = 540;
    static constexpr int WindowHeight = 960;
    static constexpr int TargetFrameRate = 60; // until the game sets its own
    static constexpr float HeadlessFrameSeconds = 1.0f / 60;

private:
    bool OpenWindow();
    bool OpenRenderer();
    bool PumpEvents(); // false once the window was closed

    Options options;
    std::optional<Engine::InputScript> input;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::Renderer> renderer;
};

} // namespace App
