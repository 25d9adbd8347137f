#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"

#include <cmath>

namespace Engine {

void Text::Draw(Renderer& renderer, const Rect& pixels, float scaleFactor) const {
    const int pixelSize = static_cast<int>(std::nearbyint(static_cast<float>(fontSize) * scaleFactor));
    renderer.DrawText(text, TextStyle{pixelSize, Color(), alignment}, pixels);
}

} // namespace Engine
