#pragma once
// The fonts texts are laid out and drawn in, opened once per face and pixel size for the
// whole process (layout runs headless too): DejaVu Sans for texts, its bold for <b>, and
// the letter font, DejaVu Sans Bold with an outline that grows with the size.
typedef struct _TTF_Font TTF_Font;

namespace Engine {

enum class FontFace { Regular, Bold, BoldOutline };

namespace TextFonts {
// Null, reported once per face, when the font cannot be opened or the size is below 1.
TTF_Font* Get(FontFace face, int pixelSize);
// The outline in pixels of the face at that size (0 without one).
int Outline(FontFace face, int pixelSize);
} // namespace TextFonts

} // namespace Engine
