#pragma once
// Glyphs rasterised once per face, pixel size and character into shared atlas pages of
// one renderer, so drawing a text costs no rasterisation once its glyphs are in.
// Rasterisations() counts the glyphs drawn into the pages, for the benchmark.
#include "engine/render/TextFonts.h"
#include "engine/render/TextureHandle.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class GlyphAtlas {
public:
    static constexpr int PageSize = 512;

    struct Glyph {
        TextureHandle page;
        int x = 0, y = 0, width = 0, height = 0; // in the page
        // The glyph image's top-left corner from the pen on the baseline, pixels, y down.
        int offsetX = 0, offsetY = 0;
    };

    explicit GlyphAtlas(SDL_Renderer* renderer) : renderer(renderer) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the glyph cannot be drawn (no font, blank, larger than a page).
    const Glyph* Get(FontFace face, int pixelSize, char32_t character);
    std::uint64_t Rasterisations() const { return rasterisations; }
    std::size_t PageCount() const { return pages.size(); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool Place(int width, int height, std::size_t& page, int& x, int& y);

    SDL_Renderer* renderer;
    std::vector<Page> pages;
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs;
    std::map<std::tuple<int, int, char32_t>, bool> missing;
    std::uint64_t rasterisations = 0;
};

} // namespace Engine
