#include "app/Application.h"

#include "engine/runtime/FramePacer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"

#include <SDL.h>

#include <iostream>

namespace App {

Application::Application(Options o) : options(std::move(o)) {}

Application::~Application() {
    if (renderer) SDL_DestroyRenderer(renderer);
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
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "skyrondel: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    // Letterbox: the portrait canvas keeps its aspect whatever the window's shape.
    SDL_RenderSetLogicalSize(renderer, WindowWidth, WindowHeight);
    return true;
}

bool Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: Engine::Runtime::ApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            if (Engine::Runtime::IsPaused()) Engine::Runtime::ApplicationPause(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Runtime::ApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Runtime::ApplicationFocus(false); break;
        default: break;
        }
    }
    return true;
}

void Application::Present() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect canvas{0, 0, WindowWidth, WindowHeight};
    SDL_SetRenderDrawColor(renderer, 24, 26, 38, 255);
    SDL_RenderFillRect(renderer, &canvas);
    SDL_RenderPresent(renderer);
}

int Application::Run() {
    if (!options.headless && !OpenWindow()) return 1;
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_ASSETS_DIR) + "/scenes");
    Engine::Runtime::SetTargetFrameRate(TargetFrameRate);
    if (window) Engine::Runtime::FramePhases().draw = [this] { Present(); };
    Engine::FramePacer pacer;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (window && !PumpEvents()) break;
        Engine::Runtime::Step(pacer.WaitForNextFrame(Engine::Runtime::TargetFrameRate()));
    }
    Engine::Runtime::ApplicationQuit();
    Engine::Runtime::FramePhases().draw = nullptr;
    return 0;
}

} // namespace App
