#pragma once
// Blending an overlay texture into a background one.
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace TextureActions {

class TextureCombine {
public:
    TextureCombine() = delete;
    // Writes the overlay into the background at the offset (truncated to whole pixels).
    // With mergeAlphaPixel, an overlay pixel below full alpha is first blended with the
    // background beneath it by its transparency; without, it is written as it is. The
    // overlay ends as it began. The background is uploaded when applyChanges is true, the
    // overlay always. An overlay that does not fit at the offset: ArgumentOutOfRangeException,
    // nothing changed. Returns the background.
    static Engine::Texture2D& Combine(Engine::Texture2D& textureBackground, Engine::Texture2D& textureOverlay,
                                      Engine::Vector2 textureOverlayOffset, bool mergeAlphaPixel, bool applyChanges);
};

} // namespace TextureActions
