#include "engine/render/TextureCache.h"

#include "engine/base/Console.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

SDL_Surface* SurfaceOf(const Texture2D& pixels, std::vector<Color32>& rows) {
    rows = pixels.TopDownPixels();
    return SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), pixels.Width(), pixels.Height(), 32, pixels.Width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

SDL_Surface* SurfaceOfFile(const std::string& path, int pixelWidth, int pixelHeight) {
    if (!TextureCache::IsVectorImage(path)) return IMG_Load(path.c_str());
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, pixelWidth, pixelHeight);
    SDL_RWclose(file);
    return surface;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* target) : renderer(target) {}

TextureCache::~TextureCache() {
    for (auto& [key, handle] : textures) SDL_DestroyTexture(handle.texture);
    if (white) SDL_DestroyTexture(white.texture);
}

bool TextureCache::IsVectorImage(const std::string& path) {
    constexpr std::string_view extension = ".svg";
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

TextureHandle TextureCache::Get(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    const std::string& path = sprite.File().native();
    if (!sprite.Pixels() && unreadable.contains(path)) return {};
    const bool sized = !sprite.Pixels() && IsVectorImage(path);
    pixelWidth = sized ? std::max(pixelWidth, 1) : 0;
    pixelHeight = sized ? std::max(pixelHeight, 1) : 0;
    const KeyView key{sprite.Pixels() ? std::string_view() : std::string_view(path),
                      sprite.Pixels() ? sprite.InstanceId() : 0, pixelWidth, pixelHeight};
    if (auto found = textures.find(key); found != textures.end()) return found->second;
    TextureHandle handle = Load(sprite, pixelWidth, pixelHeight);
    if (!handle) {
        if (!sprite.Pixels()) unreadable.insert(path);
        return {};
    }
    textures.emplace(Key{std::string(std::get<0>(key)), std::get<1>(key), pixelWidth, pixelHeight}, handle);
    return handle;
}

TextureHandle TextureCache::Load(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    const std::string what = sprite.Pixels() ? "the picture '" + sprite.Name() + "'" : "the image '" + sprite.File().string() + "'";
    std::vector<Color32> rows;
    SDL_Surface* surface =
        sprite.Pixels() ? SurfaceOf(*sprite.Pixels(), rows) : SurfaceOfFile(sprite.File(), pixelWidth, pixelHeight);
    if (!surface) {
        Console::Report(ConsoleSeverity::Warning, "Cannot read " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    TextureHandle handle{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        Console::Report(ConsoleSeverity::Warning, "Cannot make a texture of " + what + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++loads;
    return handle;
}

TextureHandle TextureCache::White() {
    if (white) return white;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    white = {texture, 1, 1};
    return white;
}

} // namespace Engine
