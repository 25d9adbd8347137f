#pragma once
// A sprite drawn in the world at its object's position, rotation and scale: `size` world
// units at scale one (an SVG is rasterised at the size it covers on screen), tinted with
// the colour and the material's colour, mirrored by the flips.
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SpriteRenderer : public WorldRenderer {
public:
    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value) { sprite = value; }
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }

    void DrawWorld(Renderer& renderer, const WorldView& view) const override;

private:
    Ref<Sprite> sprite;
    Engine::Color color = Engine::Color::White();
    bool flipX = false;
    bool flipY = false;
    Vector2 size = Vector2::One();
    mutable MeshBuffer quad; // kept between frames
};

} // namespace Engine
