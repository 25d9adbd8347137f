#include "engine/render/TextureCache.h"

#include "engine/base/Console.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace Engine {

TextureCache::TextureCache(SDL_Renderer* target) : renderer(target) {}

TextureCache::~TextureCache() {
    for (auto& [key, texture] : textures) SDL_DestroyTexture(texture);
}

bool TextureCache::IsVectorImage(const std::string& path) {
    constexpr std::string_view extension = ".svg";
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

SDL_Texture* TextureCache::Get(const std::string& path, int pixelWidth, int pixelHeight) {
    if (unreadable.contains(path)) return nullptr;
    const bool vector = IsVectorImage(path);
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    std::string key = vector ? path + "@" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) : path;
    if (auto found = textures.find(key); found != textures.end()) return found->second;
    SDL_Texture* texture = Load(path, pixelWidth, pixelHeight);
    if (!texture) {
        unreadable.insert(path);
        return nullptr;
    }
    textures.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* TextureCache::Load(const std::string& path, int pixelWidth, int pixelHeight) {
    SDL_Surface* surface = nullptr;
    if (IsVectorImage(path)) {
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(file, pixelWidth, pixelHeight);
            SDL_RWclose(file);
        }
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        Console::Report(ConsoleSeverity::Warning, "Cannot read the image '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Console::Report(ConsoleSeverity::Warning, "Cannot make a texture of '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace Engine
