/*
 * Opens fonts on demand and hands out the same pointer for the same path and size. The cache owns
 * those fonts, so a pointer from it is dead once the cache is destroyed.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Console.h"

#include <SDL_ttf.h>

namespace Engine {

FontCache::FontCache() {
    // TTF_Init counts its callers, so each cache may start and stop the library.
    ready = TTF_Init() == 0;
    if (!ready) Console::Report(ConsoleSeverity::Error, std::string("Cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit, which may shut the library down.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (ready) TTF_Quit();
}

const std::string& FontCache::DefaultFontPath() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

TTF_Font* FontCache::Get(const std::string& path, int pointSize) {
    if (!ready || pointSize < 1 || unreadable.contains(path)) return nullptr;
    auto key = std::make_pair(path, pointSize);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        Console::Report(ConsoleSeverity::Warning, "Cannot open the font '" + path + "': " + TTF_GetError());
        // Kept by path alone: one failure makes Get return null for this path at every size.
        unreadable.insert(path);
        return nullptr;
    }
    fonts.emplace(std::move(key), font);
    return font;
}

} // namespace Engine
