/*
 * Finds a glyph by face, size and character, or renders it with SDL_ttf, finds room for it on a
 * page and copies its pixels there. Pages fill in shelves: glyphs stand side by side in a row, and
 * a new row starts below the tallest one. Both results are remembered, so a glyph that failed is
 * not tried again.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/base/Console.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace Engine {

GlyphAtlas::~GlyphAtlas() {
    // SDL frees a renderer's textures along with the renderer, so the atlas must be destroyed
    // first.
    for (auto& page : pages) SDL_DestroyTexture(page.texture);
}

bool GlyphAtlas::Place(int width, int height, std::size_t& page, int& x, int& y) {
    if (width > PageSize || height > PageSize) return false;
    // Tries each page in turn, then one step past the last, where a new page is made. An empty
    // page has room for whatever passed the size check above.
    for (std::size_t p = 0; p <= pages.size(); ++p) {
        if (p == pages.size()) {
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
            if (!texture) {
                Console::Report(ConsoleSeverity::Error, std::string("Cannot make a glyph page: ") + SDL_GetError());
                return false;
            }
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // A new texture has undefined contents; zero pixels make the gaps between glyphs
            // transparent.
            std::vector<Uint32> clear(static_cast<std::size_t>(PageSize) * PageSize, 0);
            SDL_UpdateTexture(texture, nullptr, clear.data(), PageSize * 4);
            pages.push_back({texture});
        }
        Page& at = pages[p];
        // With the shelf at y 0, 18 high and filled to x 500, a glyph 20 wide would end at 520, so
        // it goes to x 0, y 19. The extra pixel keeps neighbours apart.
        if (at.shelfX + width > PageSize) {
            at.shelfY += at.shelfHeight + 1;
            at.shelfX = 0;
            at.shelfHeight = 0;
        }
        if (at.shelfY + height > PageSize) continue;
        page = p;
        x = at.shelfX;
        y = at.shelfY;
        at.shelfX += width + 1;
        at.shelfHeight = std::max(at.shelfHeight, height);
        return true;
    }
    return false;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(FontFace face, int pixelSize, char32_t character) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, character);
    if (auto found = glyphs.find(key); found != glyphs.end()) return &found->second;
    if (missing.contains(key)) return nullptr;
    TTF_Font* font = TextFonts::Get(face, pixelSize);
    SDL_Surface* drawn = font ? TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255}) : nullptr;
    // SDL_UpdateTexture does not convert, so the pixels must already have the page's format.
    SDL_Surface* pixels = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    std::size_t page = 0;
    int x = 0, y = 0;
    if (!pixels || !Place(pixels->w, pixels->h, page, x, y)) {
        if (pixels) SDL_FreeSurface(pixels);
        missing.emplace(key, true);
        return nullptr;
    }
    const SDL_Rect area{x, y, pixels->w, pixels->h};
    SDL_UpdateTexture(pages[page].texture, &area, pixels->pixels, pixels->pitch);
    ++rasterisations;
    // The rendered glyph starts left of the pen by its overhang and the outline, and its
    // top is the font's ascent (and the outline) above the baseline.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, character, &minx, &maxx, &miny, &maxy, &advance);
    const int outline = TextFonts::Outline(face, pixelSize);
    // With minx -2, ascent 20 and outline 1 the offsets are -3 and -21; a positive minx counts as
    // 0.
    Glyph glyph{{pages[page].texture, PageSize, PageSize}, x, y, pixels->w, pixels->h, std::min(0, minx) - outline,
                -TTF_FontAscent(font) - outline};
    SDL_FreeSurface(pixels);
    // Map entries do not move when others are added, so the returned pointer stays good for the
    // atlas's lifetime.
    return &glyphs.emplace(key, glyph).first->second;
}

} // namespace Engine
