#pragma once
// A UI image: its colour alone, or a sprite stretched over the rectangle and tinted with
// the colour.
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    // Null (or destroyed) for a plain colour.
    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value) { sprite = std::move(value); }

    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    Ref<Engine::Sprite> sprite;
};

} // namespace Engine
