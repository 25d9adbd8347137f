#pragma once
// Lays rich text out in a box: lines broken at "\n", <br> and, when wrapping, before the
// word that would cross the box's right edge (a word longer than the line is broken
// where it crosses); each line placed by the alignment, the block of lines too.
// Every character of the text gets its quad, its line and whether it shows (spaces and
// line breaks do not), so letter animators can move, scale and colour them one by one.
// Positions are in the box's units with y up, origin at the box's bottom-left corner
// shifted by `origin`; sizes are laid out at the pixel size the text is drawn at.
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/RichText.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextFonts.h"

#include <span>
#include <vector>

namespace Engine {

struct CharacterInfo {
    char32_t character = 0;
    bool isSprite = false;
    int spriteIndex = 0;
    int line = 0;
    bool visible = false;
    Vector2 bottomLeft, topLeft, topRight, bottomRight;
    // Where the glyph's pen stands on its baseline (raised by voffset); drawing starts here.
    Vector2 origin;
    Color color;
    FontFace face = FontFace::Regular;
    int pixelSize = 0;
};

// One laid-out line: its characters (a closing line break included), the band it fills
// and where the pen starts and stops on it, so a caret can stand between characters.
struct LineInfo {
    int firstCharacter = 0;
    int characterCount = 0;
    float top = 0, bottom = 0;       // units, y up
    float penStart = 0, penEnd = 0;  // x, units
};

struct TextInfo {
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines; // at least one, empty for an empty text
    int lineCount = 0;
    // The block of lines, in units.
    Vector2 size;
    int CharacterCount() const { return static_cast<int>(characters.size()); }
};

struct TextSettings {
    float fontSize = 14;      // units
    float pixelsPerUnit = 1;  // the canvas scale
    FontFace face = FontFace::Regular;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    Vector2 boxMin;           // the box, in units
    Vector2 boxSize;
    float spriteAspect = 1;   // width over height of a sprite glyph

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

namespace TextLayout {
void LayOut(std::span<const RichItem> items, const TextSettings& settings, TextInfo& info);
} // namespace TextLayout

} // namespace Engine
