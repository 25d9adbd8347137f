#pragma once
// A UI image: its colour alone, or a sprite stretched over the rectangle and tinted with
// the colour. With a palette background material it draws the material's palette picture
// instead, tinted with the colour. The material is shared, not copied: writing to it
// changes every image that uses it.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    // Null (or destroyed) for a plain colour.
    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value) { sprite = std::move(value); }
    Engine::Material* GetMaterial() const { return material.get(); }
    void SetMaterial(std::shared_ptr<Engine::Material> value) { material = std::move(value); }

    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    void DrawPalette(Renderer& renderer, const OverlayItem& item, Engine::Color tint) const;

    Ref<Engine::Sprite> sprite;
    std::shared_ptr<Engine::Material> material;
    mutable MeshBuffer strip; // kept between frames
};

} // namespace Engine
