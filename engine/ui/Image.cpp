#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"

namespace Engine {

void Image::Draw(Renderer& renderer, const Rect& pixels, float) const {
    if (sprite.empty()) renderer.FillRect(pixels, Color());
    else renderer.DrawImage(sprite, pixels, Color());
}

} // namespace Engine
