#include "app/Application.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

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
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::nanoseconds(1'000'000'000 / TargetFrameRate);
    auto next = Clock::now();
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (window && !PumpEvents()) break;
        if (window) Present();
        next += frameTime;
        auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now; // running late: do not try to catch up
    }
    return 0;
}

} // namespace App
