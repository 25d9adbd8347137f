#pragma once
// An SDL surface owned by the code that made it, freed when it goes.
#include <SDL.h>

#include <memory>

namespace Engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface in the format the headless drawing writes; null when SDL cannot make it.
inline SurfacePtr MakeArgbSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

} // namespace Engine
