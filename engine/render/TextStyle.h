#pragma once
// How a plain text is drawn: its size in pixels (points at 72 dpi), colour and place in
// its box. Lines wrap at the box's width.
#include "engine/render/Color.h"
#include "engine/render/TextAnchor.h"

namespace Engine {

struct TextStyle {
    int pixelSize = 14;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace Engine
