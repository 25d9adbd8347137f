/*
 * Makes resized copies by walking the target's pixels and reading a matching source position for
 * each. Both scalers let Target check the size and create the copy, then fill it, call Apply and
 * return it; one blends at fractional positions, the other picks whole source pixels.
 */
#include "core/textures/TextureScale.h"

#include "engine/base/Exceptions.h"

#include <cmath>
#include <string>

namespace TextureActions {
namespace {
Engine::Texture2D Target(const Engine::Texture2D& source, int targetWidth, int targetHeight, Engine::FilterMode filter) {
    // Checking first means the scalers' divisions by the target sides never meet zero.
    if (targetWidth <= 0)
        throw Engine::ArgumentOutOfRangeException("The target width must be above 0.", "targetWidth", std::to_string(targetWidth));
    if (targetHeight <= 0)
        throw Engine::ArgumentOutOfRangeException("The target height must be above 0.", "targetHeight", std::to_string(targetHeight));
    Engine::Texture2D target(targetWidth, targetHeight, source.Format());
    target.SetFilterMode(filter);
    return target;
}
} // namespace

Engine::Texture2D TextureScale::ScaleBilinear(const Engine::Texture2D& source, int targetWidth, int targetHeight) {
    Engine::Texture2D target = Target(source, targetWidth, targetHeight, Engine::FilterMode::Bilinear);
    // The sample positions start at 0 and stay below 1: a width of 4 gives 0, 0.25, 0.5 and 0.75.
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x)
            target.SetPixel(x, y, source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(targetWidth),
                                                          static_cast<float>(y) / static_cast<float>(targetHeight)));
    target.Apply();
    return target;
}

Engine::Texture2D TextureScale::ScalePoint(const Engine::Texture2D& source, int targetWidth, int targetHeight) {
    Engine::Texture2D target = Target(source, targetWidth, targetHeight, Engine::FilterMode::Point);
    // Source pixels per target pixel: from 4 wide to 2 the ratio is 2 and columns 0 and 2 are
    // read; from 2 to 4 it is 0.5 and floor gives 0, 0, 1, 1.
    const float ratioX = static_cast<float>(source.Width()) / static_cast<float>(targetWidth);
    const float ratioY = static_cast<float>(source.Height()) / static_cast<float>(targetHeight);
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x)
            target.SetPixel32(x, y, source.GetPixel32(static_cast<int>(std::floor(ratioX * static_cast<float>(x))),
                                                      static_cast<int>(std::floor(ratioY * static_cast<float>(y)))));
    target.Apply();
    return target;
}

} // namespace TextureActions
