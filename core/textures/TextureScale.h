#pragma once
// Resized copies of readable textures.
#include "engine/render/Texture2D.h"

namespace TextureActions {

class TextureScale {
public:
    TextureScale() = delete;
    // A new texture in the source's format, filtered bilinearly, its pixels uploaded: pixel
    // (x, y) is the source's bilinear sample at (x / targetWidth, y / targetHeight). A target
    // side <= 0: ArgumentOutOfRangeException.
    static Engine::Texture2D ScaleBilinear(const Engine::Texture2D& source, int targetWidth, int targetHeight);
    // The same with point filtering: pixel (x, y) is source pixel
    // (floor(sourceWidth / targetWidth * x), floor(sourceHeight / targetHeight * y)).
    static Engine::Texture2D ScalePoint(const Engine::Texture2D& source, int targetWidth, int targetHeight);
};

} // namespace TextureActions
