#pragma once
// Sizing UI images by their sprite's proportions. Sizes are the rectangle's size delta.
#include "engine/ui/Image.h"

namespace Kestro::Extensions {

class ImageExtensions {
public:
    ImageExtensions() = delete;
    // Each first sets the image to its sprite's native size. An image without a readable
    // sprite, or a native side of 0: ArgumentException; a size <= 0: ArgumentOutOfRangeException.
    static void ScaleRelativeToWidth(Engine::Image& image, float width);
    static void ScaleRelativeToHeight(Engine::Image& image, float height);
    // By height when the sprite is taller than wide, otherwise (a square too) by width.
    static void ScaleNative(Engine::Image& image, float maxSize);
};

} // namespace Kestro::Extensions
