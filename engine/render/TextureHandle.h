#pragma once
// A texture of the renderer, as the caches hand it out: valid until the renderer (or the
// cache entry, for texts) goes. Empty when the picture could not be made.
struct SDL_Texture;

namespace Engine {

struct TextureHandle {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;

    explicit operator bool() const { return texture != nullptr; }
};

} // namespace Engine
