#pragma once
// Images from PNG and SVG files as textures of one SDL renderer. A raster file is loaded
// once; an SVG file is rasterised at each pixel size asked for, so it stays sharp at any
// canvas scale. A file that cannot be read is reported once and then drawn as nothing.
#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image at path, or null when it cannot be read. The size is the one it will be
    // drawn at; raster images ignore it.
    SDL_Texture* Get(const std::string& path, int pixelWidth, int pixelHeight);
    std::size_t Count() const { return textures.size(); }

    static bool IsVectorImage(const std::string& path);

private:
    SDL_Texture* Load(const std::string& path, int pixelWidth, int pixelHeight);

    SDL_Renderer* renderer;
    std::map<std::string, SDL_Texture*> textures;
    std::set<std::string> unreadable;
};

} // namespace Engine
