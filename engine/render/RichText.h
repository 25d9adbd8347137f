#pragma once
// Marked-up text split into what is laid out: characters, inline sprite glyphs and line
// breaks, each with the style the tags around it give. The tags:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>
//   <size=30> <size=150%> ... </size>        (canvas units, or a share of the base size)
//   <b> ... </b>
//   <voffset=0.5em> <voffset=4> ... </voffset> (raises the characters; em = the font size)
//   <sprite=3>  <sprite index=3>             (glyph 3 of the text's sprite sheet)
//   <br>                                     (a line break, as "\n" is)
// A tag that is not one of these or is malformed stays as text, so it shows instead of
// breaking the text. Closing tags close the innermost open tag of their kind.
#include "engine/render/Color.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

struct RichItem {
    enum class Kind { Character, Sprite, LineBreak };

    Kind kind = Kind::Character;
    char32_t character = 0;
    int spriteIndex = 0;
    bool hasColor = false;
    Color color;
    float size = 0; // canvas units; 0 = the text's own size
    float sizeShare = 1; // times the text's size, when size is 0
    bool bold = false;
    float voffsetEm = 0;
    float voffsetUnits = 0;
};

namespace RichText {
// Into `items` (cleared first). Without rich text every character stands as it is.
void Parse(std::string_view markup, bool richText, std::vector<RichItem>& items);
// UTF-8 decoding; a broken sequence gives U+FFFD for its first byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at);
} // namespace RichText

} // namespace Engine
