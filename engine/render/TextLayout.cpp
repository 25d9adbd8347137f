/*
 * Places rich text items in a box and reports each character's corners and each line's extent.
 * LayOut first measures every item in pixels, then splits the items into lines, sizes the lines,
 * and finally walks a pen along each one. Work is done in pixels with y down from the box's top
 * left, and converted to units with y up only when results are written. The item, measurement and
 * character lists share one index, so every item, line breaks included, yields exactly one
 * character.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine::TextLayout {
namespace {

// The defaults describe an item that takes no room and draws nothing, which is what Measure
// returns when no font is available.
struct Measured {
    float kerning = 0; // moves the pen before the character
    float advance = 0; // the pen's whole move, kerning included
    float left = 0, right = 0, top = 0, bottom = 0; // glyph box from the pen, pixels, y up
    float ascent = 0, descent = 0, lineSkip = 0;
    float raise = 0; // voffset in pixels
    bool blank = true;
};

FontFace FaceOf(const RichItem& item, FontFace face) {
    // Bold only changes the regular face; text already set in a bold or outlined face keeps it.
    return item.bold && face == FontFace::Regular ? FontFace::Bold : face;
}

int PixelSizeOf(const RichItem& item, const TextSettings& settings) {
    // An absolute size wins over the relative one. With a font size of 20, a share of 0.5 and 2
    // pixels per unit, the result is 20 pixels. Negative sizes become 0, for which TextFonts::Get
    // gives no font.
    const float units = item.size > 0 ? item.size : settings.fontSize * item.sizeShare;
    return std::max(0, static_cast<int>(std::lround(units * settings.pixelsPerUnit)));
}

void LineMetrics(TTF_Font* font, Measured& m) {
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative number, so subtracting it from a y-down baseline
    // moves below the line.
    m.descent = static_cast<float>(TTF_FontDescent(font));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
}

// Fills the measurements in stages and returns as soon as the rest does not apply: a line break
// keeps only the line metrics and raise, and a character without glyph metrics stays blank with no
// advance. The previous character is 0 when there is nothing to kern against.
Measured Measure(const RichItem& item, const TextSettings& settings, char32_t previous, int previousSize) {
    Measured m;
    const int pixels = PixelSizeOf(item, settings);
    TTF_Font* font = TextFonts::Get(FaceOf(item, settings.face), pixels);
    if (!font) return m;
    LineMetrics(font, m);
    const float em = static_cast<float>(pixels);
    m.raise = item.voffsetEm * em + item.voffsetUnits * settings.pixelsPerUnit;
    if (item.kind == RichItem::Kind::LineBreak) return m;
    if (item.kind == RichItem::Kind::Sprite) {
        m.advance = em * settings.spriteAspect;
        m.left = 0;
        m.right = m.advance;
        // A sprite is one em tall and dips a fifth below the baseline: at 20 pixels it spans -4 to
        // 16.
        m.bottom = -0.2f * em;
        m.top = 0.8f * em;
        m.blank = false;
        return m;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, item.character, &minx, &maxx, &miny, &maxy, &advance) != 0) return m;
    float kerning = 0;
    // Kerning is a property of one font at one size, so a change of size between neighbours drops
    // it.
    if (previous && previousSize == pixels)
        kerning = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, item.character));
    m.kerning = kerning;
    m.advance = static_cast<float>(advance) + kerning;
    m.left = static_cast<float>(minx);
    m.right = static_cast<float>(maxx);
    m.bottom = static_cast<float>(miny);
    m.top = static_cast<float>(maxy);
    m.blank = item.character == U' ' || item.character == U'\t' || item.character == U'\u00A0';
    return m;
}

struct Line {
    std::size_t begin, end;
};

} // namespace

void LayOut(std::span<const RichItem> items, const TextSettings& settings, TextInfo& info) {
    info.characters.clear();
    info.lines.clear();
    info.lineCount = 0;
    info.size = {};
    const float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
    const float boxWidth = settings.boxSize.x * ppu, boxHeight = settings.boxSize.y * ppu;

    // Kept between calls, so that laying out a changing text each frame allocates nothing.
    thread_local std::vector<Measured> measured;
    thread_local std::vector<Line> lines;
    thread_local std::vector<float> ascents, heights, widths;
    measured.assign(items.size(), Measured{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only two neighbouring characters of equal boldness come from the same face; a sprite,
        // line break or change of weight starts afresh.
        const bool chained = i > 0 && items[i - 1].kind == RichItem::Kind::Character && items[i].kind == RichItem::Kind::Character &&
                             items[i - 1].bold == items[i].bold;
        measured[i] = Measure(items[i], settings, chained ? items[i - 1].character : 0,
                              chained ? PixelSizeOf(items[i - 1], settings) : -1);
    }

    // Lines: break after a line break; when wrapping, before the word crossing the edge.
    lines.clear();
    std::size_t begin = 0;
    // The second condition lets an empty text through once, so there is always at least one line.
    while (begin < items.size() || lines.empty()) {
        float x = 0;
        std::size_t i = begin, lastSpace = items.size();
        bool content = false;
        for (; i < items.size(); ++i) {
            if (items[i].kind == RichItem::Kind::LineBreak) {
                ++i;
                break;
            }
            const Measured& m = measured[i];
            // Wrapping waits until the line holds something visible, so an item wider than the box
            // still gets placed and the loop moves on. Blanks never wrap; they hang over the edge.
            // The test takes the larger of glyph edge and advance: at x = 95 with kerning -1 and
            // an unkerned advance of 9, it reaches 103 and wraps in a box of 100. The small
            // tolerance absorbs rounding.
            if (settings.wrap && content && !m.blank && x + m.kerning + std::max(m.right, m.advance - m.kerning) > boxWidth + 0.01f) {
                // The space stays on the old line. If "ab cd" crosses the edge at d, index 4, the
                // next line begins at index 3 with c. Without a space the word is cut before the
                // crossing character.
                if (lastSpace < items.size()) i = lastSpace + 1;
                break;
            }
            if (m.blank) lastSpace = i;
            else content = true;
            x += m.advance;
        }
        lines.push_back({begin, i});
        if (i >= items.size()) break;
        begin = i;
    }
    // A text ending in a line break has an empty last line.
    if (!items.empty() && items.back().kind == RichItem::Kind::LineBreak) lines.push_back({items.size(), items.size()});

    // Line sizes, then the block's place in the box.
    TTF_Font* baseFont = TextFonts::Get(settings.face, std::max(1, static_cast<int>(std::lround(settings.fontSize * ppu))));
    Measured base;
    if (baseFont) LineMetrics(baseFont, base);
    ascents.assign(lines.size(), 0.0f);
    heights.assign(lines.size(), 0.0f);
    widths.assign(lines.size(), 0.0f);
    float total = 0, widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float ascent = 0, height = 0, width = 0, trailing = 0;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            ascent = std::max(ascent, measured[i].ascent);
            height = std::max(height, measured[i].lineSkip);
            if (items[i].kind == RichItem::Kind::LineBreak) continue;
            width += measured[i].advance;
            // Sums the blanks since the last visible item, so that spaces at a line's end do not
            // shift centred or right-aligned text.
            trailing = measured[i].blank ? trailing + measured[i].advance : 0;
        }
        // A line with no measured height, such as an empty one, takes the height of the base font.
        if (height == 0) {
            ascent = base.ascent;
            height = base.lineSkip;
        }
        ascents[l] = ascent;
        heights[l] = height;
        widths[l] = width - trailing;
        total += height;
        widest = std::max(widest, widths[l]);
    }
    const int anchor = static_cast<int>(settings.alignment);
    // The anchor's column and row become shares of the free space: MiddleRight is 5, so 5 % 3 = 2
    // gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const float horizontalShare = static_cast<float>(anchor % 3) * 0.5f;
    const float verticalShare = static_cast<float>(anchor / 3) * 0.5f;
    // Negative when the text is taller than the box and not anchored to the top; the block then
    // starts above the box.
    float top = (boxHeight - total) * verticalShare; // from the box's top, pixels down

    // Pixels (x right from the box's left, y down from its top) to units, y up.
    const Vector2 boxTopLeft(settings.boxMin.x, settings.boxMin.y + settings.boxSize.y);
    const auto toUnits = [&](float x, float yDown) { return Vector2(boxTopLeft.x + x / ppu, boxTopLeft.y - yDown / ppu); };
    info.characters.reserve(items.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float pen = (boxWidth - widths[l]) * horizontalShare;
        LineInfo& line = info.lines.emplace_back();
        line.firstCharacter = static_cast<int>(lines[l].begin);
        line.characterCount = static_cast<int>(lines[l].end - lines[l].begin);
        line.top = toUnits(0, top).y;
        line.bottom = toUnits(0, top + heights[l]).y;
        line.penStart = toUnits(pen, 0).x;
        const float baseline = top + ascents[l];
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const RichItem& item = items[i];
            const Measured& m = measured[i];
            CharacterInfo c;
            c.character = item.kind == RichItem::Kind::Sprite ? U'\uFFFC' : item.character;
            c.isSprite = item.kind == RichItem::Kind::Sprite;
            c.spriteIndex = item.spriteIndex;
            c.line = static_cast<int>(l);
            c.visible = !m.blank && item.kind != RichItem::Kind::LineBreak && m.right > m.left;
            c.color = item.hasColor ? item.color : settings.color;
            c.face = FaceOf(item, settings.face);
            c.pixelSize = PixelSizeOf(item, settings);
            const float y = baseline - m.raise;
            // Kerning moves the pen before the glyph is placed, so origin and corners include it.
            // The rest of the advance follows after the character is stored, making m.advance in
            // total.
            pen += m.kerning;
            // Items that draw nothing still get a box: from the pen across the advance, and from
            // the font's ascent to its descent around the unraised baseline.
            const float left = c.visible ? pen + m.left : pen, right = c.visible ? pen + m.right : pen + m.advance;
            const float glyphTop = c.visible ? y - m.top : baseline - m.ascent;
            const float glyphBottom = c.visible ? y - m.bottom : baseline - m.descent;
            c.bottomLeft = toUnits(left, glyphBottom);
            c.topLeft = toUnits(left, glyphTop);
            c.topRight = toUnits(right, glyphTop);
            c.bottomRight = toUnits(right, glyphBottom);
            c.origin = toUnits(pen, y);
            info.characters.push_back(c);
            if (item.kind != RichItem::Kind::LineBreak) pen += m.advance - m.kerning;
        }
        // Trailing blanks count here, unlike in the width used for alignment, so penEnd can lie
        // beyond the visible text.
        line.penEnd = toUnits(pen, 0).x;
        top += heights[l];
    }
    info.lineCount = static_cast<int>(lines.size());
    info.size = {widest / ppu, total / ppu};
}

} // namespace Engine::TextLayout
