#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

// A scene gives the sprite as its resource path ("Sprites/circle").
ENGINE_REFLECT(Engine::SpriteRenderer, "Engine.SpriteRenderer", Engine::ModuleNames::Engine) {
    using Engine::SpriteRenderer;
    type.Base<Engine::WorldRenderer>()
        .Property(
            "sprite", [](const SpriteRenderer& r) { return r.GetSprite() ? r.GetSprite()->Name() : std::string(); },
            [](SpriteRenderer& r, std::string path) {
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
