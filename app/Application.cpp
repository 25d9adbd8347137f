#include "app/Application.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDrawPass.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace App {

Application::Application(Options o) : options(std::move(o)) {}

Application::~Application() {
    Engine::Runtime::FramePhases().draw = nullptr; // it refers to the renderer
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

bool Application::OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "skyrondel: cannot start the video system: " << SDL_GetError() << "\n";
        return false;
    }
    window = SDL_CreateWindow("Skyrondel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth,
                              WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "skyrondel: cannot open the window: " << SDL_GetError() << "\n";
        return false;
    }
    renderer = Engine::Renderer::CreateForWindow(window);
    return renderer != nullptr;
}

// Headless runs draw only when a screenshot is wanted, into a surface of the portrait size.
bool Application::OpenRenderer() {
    if (!options.headless) return OpenWindow();
    if (options.screenshot) renderer = Engine::Renderer::CreateHeadless(WindowWidth, WindowHeight);
    return !options.screenshot || renderer != nullptr;
}

bool Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
    }
    return true;
}

int Application::Run() {
    if (!OpenRenderer()) return 1;
    if (renderer) {
        renderer->SetKeepLastFrame(options.screenshot.has_value());
        Engine::CanvasDrawPass::InstallInFrameLoop(*renderer);
    }
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::nanoseconds(1'000'000'000 / TargetFrameRate);
    auto next = Clock::now();
    auto previous = next;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (window && !PumpEvents()) break;
        auto start = Clock::now();
        Engine::Runtime::Step(std::chrono::duration<float>(start - previous).count());
        previous = start;
        next += frameTime;
        auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now; // running late: do not try to catch up
    }
    if (options.screenshot && !renderer->SaveLastFrame(*options.screenshot)) return 1;
    return 0;
}

} // namespace App
