#pragma once
// A UI image: its colour alone, or a sprite tinted with the colour, drawn
// - Simple: stretched over the rectangle (or, keeping its aspect, fitted into it);
// - Sliced: its border (see SpriteBorder; the image's own when set, as scene descriptions
//   give it, else the sprite's) kept at its size in canvas units, the middle
//   stretched, so frames and buttons stay sharp at any size;
// - Filled: only fillAmount of it shown, from the fill origin, horizontally, vertically
//   or round the centre (Radial360: from the bottom, right, top or left, clockwise or not).
// Its natural layout size is the sprite's size in pixels; SetNativeSize applies it.
// With a palette background material it draws the material's palette picture instead,
// tinted with the colour. The material is shared, not copied: writing to it changes every
// image that uses it.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // The edges a sliced image keeps, in the sprite's pixels; all 0 leaves the sprite's own.
    SpriteBorder border;

    // Null (or destroyed) for a plain colour.
    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value);
    // A sprite read through the resource catalogue by path (the scene descriptions' form).
    const std::string& SpritePath() const { return spritePath; }
    void SetSpritePath(std::string path);
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    void SetNativeSize();
    Engine::Material* GetMaterial() const { return material.get(); }
    void SetMaterial(std::shared_ptr<Engine::Material> value) { material = std::move(value); }

    LayoutSizes GetLayoutSizes(int axis) const override;
    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    const SpriteBorder& SliceBorder(const Engine::Sprite& picture) const;
    void DrawSliced(Renderer& renderer, const OverlayItem& item, const Engine::Sprite& picture, Engine::Color tint) const;
    void DrawFilled(Renderer& renderer, const OverlayItem& item, const Engine::Sprite& picture, Engine::Color tint) const;
    void DrawPalette(Renderer& renderer, const OverlayItem& item, Engine::Color tint) const;

    Ref<Engine::Sprite> sprite;
    std::shared_ptr<Engine::Sprite> loaded; // keeps a sprite read by path
    std::string spritePath;
    float fillAmount = 1;
    std::shared_ptr<Engine::Material> material;
    mutable MeshBuffer strip; // kept between frames
};

// A texture shown as it is: the part of it given by uvRect (shares of its size, from the
// bottom left) stretched over the rectangle.
class RawImage : public Graphic {
public:
    Ref<Engine::Sprite> texture;
    Rect uvRect{0, 0, 1, 1};

    // The texture by path, as for Image's sprite.
    const std::string& TexturePath() const { return texturePath; }
    void SetTexturePath(std::string path);
    void Draw(Renderer& renderer, const OverlayItem& item) const override;

private:
    std::shared_ptr<Engine::Sprite> loaded;
    std::string texturePath;
};

} // namespace Engine
