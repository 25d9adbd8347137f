/*
 * Finds or makes the SDL texture for a sprite. Get builds a key from the sprite, looks it up, and
 * on a miss has Load produce a surface, from the sprite's pixels or its file, which MakeTexture
 * turns into a texture and frees. Successes are stored under the key, while file paths that failed
 * go into a set that Get consults first. The textures and kept surfaces belong to the cache until
 * its destructor runs, so callers only borrow them.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Console.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

// The surface borrows the memory of rows instead of copying it, so the caller must keep rows alive
// and unchanged until the surface is freed.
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
    // The sized SVG loader leaves the stream open, unlike IMG_Load, which handles its own file.
    SDL_RWclose(file);
    return surface;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* target, bool keep) : renderer(target), keepPixels(keep) {}

// Destroying a renderer also destroys its textures, so the cache must go before its renderer. The
// white texture is not in the map and needs its own call.
TextureCache::~TextureCache() {
    for (auto& [texture, surface] : pixels) SDL_FreeSurface(surface);
    for (auto& [key, handle] : textures) SDL_DestroyTexture(handle.texture);
    if (white) SDL_DestroyTexture(white.texture);
}

bool TextureCache::IsVectorImage(const std::string& path) {
    constexpr std::string_view extension = ".svg";
    // Without this check a short path would put the start of the comparison before the string.
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

TextureHandle TextureCache::Get(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    const std::string& path = sprite.File().native();
    if (!sprite.Pixels() && unreadable.contains(path)) return {};
    const bool sized = !sprite.Pixels() && IsVectorImage(path);
    // Raster files and pixel sprites get size 0, so drawing one at 20 x 20 and at 40 x 40 shares
    // an entry. SVG sizes are raised to at least 1.
    pixelWidth = sized ? std::max(pixelWidth, 1) : 0;
    pixelHeight = sized ? std::max(pixelHeight, 1) : 0;
    const KeyView key{sprite.Pixels() ? std::string_view() : std::string_view(path),
                      sprite.Pixels() ? sprite.InstanceId() : 0, pixelWidth, pixelHeight};
    // The map's transparent comparison accepts string views, so a hit allocates no string; the
    // owning Key is built only when inserting.
    if (auto found = textures.find(key); found != textures.end()) return found->second;
    TextureHandle handle = Load(sprite, pixelWidth, pixelHeight);
    if (!handle) {
        // Only the path is remembered, so later requests for it at any size return empty without
        // another read or warning. A failed pixel sprite is tried again on the next call.
        if (!sprite.Pixels()) unreadable.insert(path);
        return {};
    }
    textures.emplace(Key{std::string(std::get<0>(key)), std::get<1>(key), pixelWidth, pixelHeight}, handle);
    return handle;
}

TextureHandle TextureCache::Load(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    const std::string what = sprite.Pixels() ? "the picture '" + sprite.Name() + "'" : "the image '" + sprite.File().string() + "'";
    // Declared in this scope because a pixel sprite's surface points into it until MakeTexture has
    // freed that surface.
    std::vector<Color32> rows;
    SDL_Surface* surface =
        sprite.Pixels() ? SurfaceOf(*sprite.Pixels(), rows) : SurfaceOfFile(sprite.File(), pixelWidth, pixelHeight);
    if (!surface) {
        Console::Report(ConsoleSeverity::Warning, "Cannot read " + what + ": " + SDL_GetError());
        return {};
    }
    // MakeTexture frees the surface on failure too, so it must not be touched after this call.
    TextureHandle handle = MakeTexture(surface);
    if (!handle) {
        Console::Report(ConsoleSeverity::Warning, "Cannot make a texture of " + what + ": " + SDL_GetError());
        return {};
    }
    ++loads;
    return handle;
}

// Takes the surface; a failed pixel copy only means the texture is drawn through SDL.
TextureHandle TextureCache::MakeTexture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size is read before the surface is freed.
    const TextureHandle handle{texture, surface->w, surface->h};
    if (texture && keepPixels)
        if (SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) pixels[texture] = copy;
    SDL_FreeSurface(surface);
    // A new texture takes its blend mode from the surface; setting it here makes alpha work the
    // same for every source.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return handle;
}

const SDL_Surface* TextureCache::PixelsOf(const SDL_Texture* texture) const {
    const auto found = pixels.find(texture);
    return found == pixels.end() ? nullptr : found->second;
}

// Made on first use and then reused; a failure is not remembered. It counts in neither Count nor
// Loads.
TextureHandle TextureCache::White() {
    if (white) return white;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white = MakeTexture(surface);
    return white;
}

} // namespace Engine
