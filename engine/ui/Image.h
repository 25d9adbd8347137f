#pragma once
// A UI image: its colour alone, or a sprite (a PNG or SVG file) stretched over the
// rectangle and tinted with the colour.
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class Image : public Graphic {
public:
    // The sprite's file; empty for a plain colour.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string path) { sprite = std::move(path); }

    void Draw(Renderer& renderer, const Rect& pixels, float scaleFactor) const override;

private:
    std::string sprite;
};

} // namespace Engine
