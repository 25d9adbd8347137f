#pragma once
#include "app/Options.h"

#include <functional>

struct SDL_Window;
struct SDL_Renderer;

namespace App {

// Owns the window (or none, headless) and drives the engine's frame loop, paced at the
// target frame rate; window events become the application's pause, focus and quit.
class Application {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the window closes or the frame limit is reached; returns the exit status.
    int Run();

    static constexpr int WindowWidth = 540;
    static constexpr int WindowHeight = 960;
    static constexpr int TargetFrameRate = 60; // until the game sets its own

private:
    bool OpenWindow();
    bool PumpEvents(); // false once the window was closed
    void Present();

    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace App
