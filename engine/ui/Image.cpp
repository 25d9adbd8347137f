#include "engine/ui/Image.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/Renderer.h"

ENGINE_REFLECT(Engine::Image, "Engine.Image", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>().Property("sprite", &Engine::Image::Sprite, &Engine::Image::SetSprite);
}

namespace Engine {

void Image::Draw(Renderer& renderer, const Rect& pixels, float) const {
    if (sprite.empty()) renderer.FillRect(pixels, Color());
    else renderer.DrawImage(sprite, pixels, Color());
}

} // namespace Engine
