#pragma once
// Where a text caret stands: between characters of laid-out text (index 0 before the
// first, CharacterCount() after the last), in the text rectangle's local units.
#include "engine/math/Vector2.h"
#include "engine/render/TextLayout.h"

namespace Engine::TextCaret {

struct Place {
    int line = 0;
    float x = 0;
    float bottom = 0, top = 0; // the line's band
};

// Indices outside 0..CharacterCount() are clamped.
Place At(const TextInfo& info, int index);
// The caret index nearest a local point: on the line under it (the first or last line
// when above or below the text), at the nearest gap between characters.
int IndexAt(const TextInfo& info, Vector2 local);

} // namespace Engine::TextCaret
