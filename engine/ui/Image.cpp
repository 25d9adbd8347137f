#include "engine/ui/Image.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/MaterialFile.h"
#include "engine/render/PaletteStrip.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/OverlayList.h"

#include <cmath>
#include <numbers>

// A scene gives the material as the resource path of a ".mat" file.
ENGINE_REFLECT(Engine::Image, "Engine.Image", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>().Property(
        "material", [](const Engine::Image& i) { return i.GetMaterial() ? i.GetMaterial()->Name() : std::string(); },
        [](Engine::Image& i, std::string path) { i.SetMaterial(Engine::LoadSharedMaterial(path)); });
}

namespace Engine {

void Image::Draw(Renderer& renderer, const OverlayItem& item) const {
    Engine::Color tint = Color();
    tint.a *= item.alpha;
    if (material && material->Kind() == MaterialKind::PaletteBackground) DrawPalette(renderer, item, tint);
    else if (const Engine::Sprite* picture = sprite.Get())
        renderer.DrawSprite(*picture, item.rect, item.pivot, item.angle, tint);
    else if (item.angle == 0) renderer.FillRect(item.rect, tint);
    else renderer.DrawSprite(renderer.Textures().White(), item.rect, item.pivot, item.angle, tint);
}

// Output pixels run downwards: the picture's bottom is the rectangle's lower edge.
void Image::DrawPalette(Renderer& renderer, const OverlayItem& item, Engine::Color tint) const {
    const Rect& r = item.rect;
    const Vector2 pivot(r.x + item.pivot.x * r.width, r.y + item.pivot.y * r.height);
    const float turn = item.angle * std::numbers::pi_v<float> / 180.0f;
    auto turned = [&](Vector2 v) {
        return Vector2(v.x * std::cos(turn) + v.y * std::sin(turn), -v.x * std::sin(turn) + v.y * std::cos(turn));
    };
    strip.Clear();
    AppendPaletteStrip(*material, pivot + turned(Vector2(r.x, r.y + r.height) - pivot), turned({r.width, 0}),
                       turned({0, -r.height}), tint, strip);
    renderer.DrawGeometry({}, strip.vertices, strip.indices);
}

} // namespace Engine
