#include "engine/ui/Image.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/OverlayList.h"

ENGINE_REFLECT(Engine::Image, "Engine.Image", Engine::ModuleNames::Engine) { type.Base<Engine::Graphic>(); }

namespace Engine {

void Image::Draw(Renderer& renderer, const OverlayItem& item) const {
    Engine::Color tint = Color();
    tint.a *= item.alpha;
    if (const Engine::Sprite* picture = sprite.Get())
        renderer.DrawSprite(*picture, item.rect, item.pivot, item.angle, tint);
    else if (item.angle == 0) renderer.FillRect(item.rect, tint);
    else renderer.DrawSprite(renderer.Textures().White(), item.rect, item.pivot, item.angle, tint);
}

} // namespace Engine
