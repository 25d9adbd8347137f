/*
 * Opens fonts on demand and returns the same pointer for the same face and pixel size. Get starts
 * SDL_ttf on its first valid request, and remembers both a failed start and a face that would not
 * open, so that neither is retried or reported again. Opened fonts stay in the map for good, so
 * callers must not close them.
 */
#include "engine/render/TextFonts.h"

#include "engine/base/Console.h"

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <utility>

namespace Engine::TextFonts {
namespace {

const char* FileOf(FontFace face) {
    return face == FontFace::Regular ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                                     : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

struct Library {
    bool started = false;
    bool failed = false;
    // Indexed by the FontFace value, so its length must follow the enum.
    std::array<bool, 3> unreadable{};
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};

// Kept for the process: fonts are read-only and shared by every renderer and test.
Library& Shared() {
    // Never deleted, so no destructor runs at exit while other static objects might still use a
    // font.
    static auto& library = *new Library;
    return library;
}

} // namespace

// Whole-number division with a floor of 1: 48 pixels give an outline of 4, 20 give 1, and 8 also
// give 1.
int Outline(FontFace face, int pixelSize) { return face == FontFace::BoldOutline ? std::max(1, pixelSize / 12) : 0; }

TTF_Font* Get(FontFace face, int pixelSize) {
    auto& library = Shared();
    const auto index = static_cast<std::size_t>(face);
    if (pixelSize < 1 || library.failed || library.unreadable[index]) return nullptr;
    if (!library.started) {
        library.started = TTF_Init() == 0;
        if (!library.started) {
            library.failed = true;
            Console::Report(ConsoleSeverity::Error, std::string("Cannot start the font library: ") + TTF_GetError());
            return nullptr;
        }
    }
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto found = library.fonts.find(key); found != library.fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(FileOf(face), pixelSize);
    if (!font) {
        Console::Report(ConsoleSeverity::Warning, std::string("Cannot open the font '") + FileOf(face) + "': " + TTF_GetError());
        library.unreadable[index] = true;
        return nullptr;
    }
    TTF_SetFontOutline(font, Outline(face, pixelSize));
    library.fonts.emplace(key, font);
    return font;
}

} // namespace Engine::TextFonts
