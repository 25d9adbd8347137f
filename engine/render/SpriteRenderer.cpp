/*
 * Describes the sprite renderer to reflection and draws it as one rotated quad. DrawWorld works
 * out how many pixels the object covers, builds the quad's half axes from rotation and scale, then
 * fills the mesh either with a palette strip or with the picture the texture cache gives for that
 * pixel size. The mesh buffer is shared by successive draws and cleared before each refill.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/PaletteStrip.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

// A scene gives the sprite as its resource path ("Sprites/circle").
ENGINE_REFLECT(Engine::SpriteRenderer, "Engine.SpriteRenderer", Engine::ModuleNames::Engine) {
    using Engine::SpriteRenderer;
    type.Base<Engine::WorldRenderer>()
        .Property(
            "sprite", [](const SpriteRenderer& r) { return r.GetSprite() ? r.GetSprite()->Name() : std::string(); },
            [](SpriteRenderer& r, std::string path) {
                // The getter writes a missing sprite as an empty string, so an empty path has to
                // clear the sprite for the value to survive a round trip.
                if (path.empty()) return r.SetSprite(nullptr);
                auto* sprite = Engine::Resources::Load<Engine::Sprite>(path);
                if (!sprite) throw Engine::ArgumentException("No sprite '" + path + "'");
                r.SetSprite(sprite);
            })
        .Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY)
        .Property("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize);
}

namespace Engine {

void SpriteRenderer::DrawWorld(Renderer& renderer, const WorldView& view) const {
    const Material* material = DrawnMaterial();
    // A palette material needs no sprite, so a missing picture ends the draw only without one.
    const bool palette = material && material->Kind() == MaterialKind::PaletteBackground;
    const Sprite* picture = sprite.Get();
    if (!picture && !palette) return;
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector2 extent(size.x * scale.x, size.y * scale.y);
    const float pixelsPerUnit = view.PixelsPerUnit();
    // A negative scale mirrors the quad but still covers pixels, hence the absolute value.
    // Rounding up keeps thin sprites alive: 0.5 units at 75 pixels per unit is 37.5, so 38 pixels,
    // and only a zero extent gives 0.
    const int pixelWidth = static_cast<int>(std::ceil(std::fabs(extent.x) * pixelsPerUnit));
    const int pixelHeight = static_cast<int>(std::ceil(std::fabs(extent.y) * pixelsPerUnit));
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    const float angle = transform.EulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    // Half the width and half the height as rotated vectors; the centre plus or minus each gives
    // the corners. The extent keeps its sign here, so a negative scale swaps the sides.
    const Vector2 right = Vector2(std::cos(angle), std::sin(angle)) * (extent.x / 2);
    const Vector2 up = Vector2(-std::sin(angle), std::cos(angle)) * (extent.y / 2);
    const Vector3 at = transform.Position();
    const Vector2 centre(at.x, at.y);
    quad.Clear();
    if (palette) {
        // The palette picture replaces the sprite; the colour tints it.
        AppendPaletteStrip(*material, centre - right - up, right * 2, up * 2, color, quad);
        DrawWorldMesh(renderer, view, quad, {}, nullptr);
        return;
    }
    const TextureHandle texture = renderer.Textures().Get(*picture, pixelWidth, pixelHeight);
    if (!texture) return;
    const float left = flipX ? 1.0f : 0.0f;
    const float top = flipY ? 1.0f : 0.0f;
    // The corners go top left, top right, bottom right, bottom left, with v growing downwards.
    // With flipX the left edge samples u = 1 and the right edge u = 0. The vertices stay white
    // because the colour goes to DrawWorldMesh separately.
    const int a = quad.Add(centre - right + up, Color::White(), {left, top});
    const int b = quad.Add(centre + right + up, Color::White(), {1 - left, top});
    const int c = quad.Add(centre + right - up, Color::White(), {1 - left, 1 - top});
    const int d = quad.Add(centre - right - up, Color::White(), {left, 1 - top});
    quad.Triangle(a, b, c);
    quad.Triangle(a, c, d);
    DrawWorldMesh(renderer, view, quad, texture, DrawnMaterial(), color);
}

} // namespace Engine
