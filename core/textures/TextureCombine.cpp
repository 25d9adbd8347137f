/*
 * Copies an overlay texture into a rectangle of a background, blending by the overlay's alpha if
 * asked. The overlay itself serves as the work area: its pixels are saved, blended in place,
 * copied across as one block and then restored. The fit is checked before either texture is
 * touched.
 */
#include "core/textures/TextureCombine.h"

#include "engine/base/Exceptions.h"

#include <cmath>
#include <string>

namespace TextureActions {
namespace {
// Compares as floats, so NaN and huge offsets are refused before the cast to int. A 4 wide overlay
// on a 10 wide background fits at 6 but not at 7.
bool Fits(const Engine::Texture2D& background, const Engine::Texture2D& overlay, float ox, float oy) {
    return ox >= 0 && oy >= 0 && ox + static_cast<float>(overlay.Width()) <= static_cast<float>(background.Width()) &&
           oy + static_cast<float>(overlay.Height()) <= static_cast<float>(background.Height());
}
} // namespace

Engine::Texture2D& TextureCombine::Combine(Engine::Texture2D& background, Engine::Texture2D& overlay, Engine::Vector2 offset,
                                           bool mergeAlphaPixel, bool applyChanges) {
    // Truncation goes towards zero: 2.9 becomes 2, and -0.5 becomes 0 and is accepted.
    const float ox = std::trunc(offset.x);
    const float oy = std::trunc(offset.y);
    if (!Fits(background, overlay, ox, oy))
        throw Engine::ArgumentOutOfRangeException("The " + std::to_string(overlay.Width()) + " x " +
                                                      std::to_string(overlay.Height()) + " overlay does not fit the " +
                                                      std::to_string(background.Width()) + " x " +
                                                      std::to_string(background.Height()) + " background at the offset.",
                                                  "textureOverlayOffset");
    const int x0 = static_cast<int>(ox);
    const int y0 = static_cast<int>(oy);
    // Has to be taken before blending, which overwrites the overlay.
    const std::vector<Engine::Color> kept = overlay.GetPixels();
    if (mergeAlphaPixel) {
        for (int y = 0; y < overlay.Height(); ++y)
            for (int x = 0; x < overlay.Width(); ++x) {
                const Engine::Color c = overlay.GetPixel(x, y);
                if (!(c.a < 1)) continue;
                const Engine::Color b = background.GetPixel(x + x0, y + y0);
                // With alpha 0.25 the background's share is 0.75: red 1 over red 0 gives 0.25, and
                // over an opaque background alpha becomes 0.8125.
                const float keep = 1 - c.a;
                overlay.SetPixel(x, y, {c.r + (b.r - c.r) * keep, c.g + (b.g - c.g) * keep, c.b + (b.b - c.b) * keep,
                                        c.a + (b.a - c.a) * keep});
            }
    }
    // Must run before the restore below, while the overlay still holds the blended pixels.
    background.SetPixels(x0, y0, overlay.Width(), overlay.Height(), overlay.GetPixels());
    overlay.SetPixels(kept);
    if (applyChanges) background.Apply();
    overlay.Apply();
    return background;
}

} // namespace TextureActions
