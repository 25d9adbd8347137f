#pragma once
// Sprites as textures of one SDL renderer. A raster file is loaded once; an SVG file is
// rasterised once per pixel size asked for, so it stays sharp at any canvas scale; a
// sprite made from pixels is uploaded once. A file that cannot be read is reported once
// and then drawn as nothing. For a software target the cache can also keep each picture's
// pixels (ARGB8888), so that the renderer can draw from them without going through SDL.
#include "engine/render/TextureHandle.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer, bool keepPixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture, empty when it cannot be made. The size is the one it will be
    // drawn at; only SVG files use it.
    TextureHandle Get(const Sprite& sprite, int pixelWidth, int pixelHeight);
    // A white pixel, stretched for plain colour fills.
    TextureHandle White();
    // The kept ARGB8888 pixels of a texture of this cache, or null when none are kept.
    const SDL_Surface* PixelsOf(const SDL_Texture* texture) const;
    std::size_t Count() const { return textures.size(); }
    // How many pictures were read or rasterised so far (an SVG counts once per size).
    std::uint64_t Loads() const { return loads; }

    static bool IsVectorImage(const std::string& path);

private:
    // A file's path (empty for pixels), the sprite for pixels (0 for files), and the size
    // for SVG files (0 otherwise).
    using Key = std::tuple<std::string, std::int64_t, int, int>;
    using KeyView = std::tuple<std::string_view, std::int64_t, int, int>;

    TextureHandle Load(const Sprite& sprite, int pixelWidth, int pixelHeight);
    TextureHandle MakeTexture(SDL_Surface* surface);

    SDL_Renderer* renderer;
    bool keepPixels;
    std::map<const SDL_Texture*, SDL_Surface*> pixels;
    std::map<Key, TextureHandle, std::less<>> textures;
    std::set<std::string> unreadable;
    TextureHandle white;
    std::uint64_t loads = 0;
};

} // namespace Engine
