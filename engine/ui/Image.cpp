/*
 * Turns an image's settings and the overlay item it is given into textured geometry. Draw settles
 * the colour first, then picks one path: palette material, plain colour, sliced, filled or simple.
 * The paths that build their own quads work in shares of the rectangle from its bottom left and
 * flip them just before placing them, because item points and texture coordinates count from the
 * top left. Textures are asked for at the size in output pixels at which the picture will appear.
 * A raw image shares the quad helper but has no modes.
 */
#include "engine/ui/Image.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/render/MaterialFile.h"
#include "engine/render/PaletteStrip.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/OverlayList.h"
#include "engine/ui/QuadBatch.h"
#include "engine/ui/SpritePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_REFLECT(Engine::Image::Type, "Engine.Image.Type", Engine::ModuleNames::Engine) {
    type.Value("Simple", Engine::Image::Type::Simple)
        .Value("Sliced", Engine::Image::Type::Sliced)
        .Value("Filled", Engine::Image::Type::Filled);
}

ENGINE_REFLECT(Engine::Image::FillMethod, "Engine.Image.FillMethod", Engine::ModuleNames::Engine) {
    type.Value("Horizontal", Engine::Image::FillMethod::Horizontal)
        .Value("Vertical", Engine::Image::FillMethod::Vertical)
        .Value("Radial360", Engine::Image::FillMethod::Radial360);
}

// A scene gives the material as the resource path of a ".mat" file.
ENGINE_REFLECT(Engine::SpriteBorder, "Engine.SpriteBorder", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("left", &Engine::SpriteBorder::left)
        .Field("bottom", &Engine::SpriteBorder::bottom)
        .Field("right", &Engine::SpriteBorder::right)
        .Field("top", &Engine::SpriteBorder::top);
}

// The plain settings are bound as fields, while material, sprite and fill amount go through their
// setters, which load the resource or clamp the number. An image without a material reports an
// empty name.
ENGINE_REFLECT(Engine::Image, "Engine.Image", Engine::ModuleNames::Engine) {
    using Engine::Image;
    type.Base<Engine::Graphic>()
        .Property(
            "material", [](const Image& i) { return i.GetMaterial() ? i.GetMaterial()->Name() : std::string(); },
            [](Image& i, std::string path) { i.SetMaterial(Engine::LoadSharedMaterial(path)); })
        .Property("sprite", &Image::SpritePath, &Image::SetSpritePath)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("border", &Image::border)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

ENGINE_REFLECT(Engine::RawImage, "Engine.RawImage", Engine::ModuleNames::Engine) {
    type.Base<Engine::Graphic>().Property("texture", &Engine::RawImage::TexturePath, &Engine::RawImage::SetTexturePath);
}

namespace Engine {
namespace {

// Shares of the picture (0..1 from its top left) for a share of the rectangle.
Vector2 Flip(Vector2 fromBottomLeft) { return {fromBottomLeft.x, 1 - fromBottomLeft.y}; }

// Both rectangles are measured from the bottom left, and their corners are listed in the same
// order: top left, top right, bottom right, bottom left. A share of {0, 0, 0.25, 1} has its top
// left at (0, 1), which flips to (0, 0), the item's own top left.
void DrawShares(Renderer& renderer, TextureHandle texture, const OverlayItem& item, Rect shareFromBottomLeft,
                Rect uvFromBottomLeft, Color tint) {
    const Vector2 min = shareFromBottomLeft.Min(), max = shareFromBottomLeft.Max();
    const Vector2 uvMin = uvFromBottomLeft.Min(), uvMax = uvFromBottomLeft.Max();
    const Vector2 corners[4] = {OverlayList::PointInItem(item, Flip({min.x, max.y})),
                                OverlayList::PointInItem(item, Flip({max.x, max.y})),
                                OverlayList::PointInItem(item, Flip({max.x, min.y})),
                                OverlayList::PointInItem(item, Flip({min.x, min.y}))};
    const Vector2 uvs[4] = {Flip({uvMin.x, uvMax.y}), Flip({uvMax.x, uvMax.y}), Flip({uvMax.x, uvMin.y}),
                            Flip({uvMin.x, uvMin.y})};
    QuadBatch batch;
    batch.AddQuad(corners, uvs, tint);
    renderer.DrawGeometry(texture, batch.vertices, batch.indices);
}

// Rounds to whole pixels but never below 1, so a rectangle 0.3 pixels wide still asks for a
// texture one pixel wide.
int Pixels(float value) { return std::max(1, static_cast<int>(std::lround(value))); }

} // namespace

// The natural layout size comes from the sprite, so a new one calls for a new layout.
void Image::SetSprite(Ref<Engine::Sprite> value) {
    sprite = std::move(value);
    MarkLayout();
}

void Image::SetSpritePath(std::string path) {
    spritePath = std::move(path);
    SetSprite(SpriteAtPath(spritePath, loaded));
}

// NaN would pass through the clamp unchanged and slip past DrawFilled's test for an empty fill, so
// it becomes 0 here.
void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

// Needs a game object to be attached. Without a sprite or a rect transform the size stays as it
// was.
void Image::SetNativeSize() {
    const Engine::Sprite* picture = sprite.Get();
    RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!picture || !rect) return;
    const Vector2 size = picture->NativeSize();
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Axis 0 asks for the width, any other value for the height. A sliced image reports 0 even with a
// sprite, because its middle stretches to whatever size it is given.
LayoutSizes Image::GetLayoutSizes(int axis) const {
    const Engine::Sprite* picture = sprite.Get();
    if (!picture || type == Type::Sliced) return {0, 0, -1};
    const Vector2 size = picture->NativeSize();
    return {0, axis == 0 ? size.x : size.y, -1};
}

void Image::Draw(Renderer& renderer, const OverlayItem& item) const {
    const Engine::Color tint = DrawColor(item.alpha);
    // The palette material comes before the sprite: an image that has both shows the palette.
    if (material && material->Kind() == MaterialKind::PaletteBackground) return DrawPalette(renderer, item, tint);
    const Engine::Sprite* picture = sprite.Get();
    if (!picture) {
        // FillRect takes no angle, so a turned plain colour is drawn as the white texture instead,
        // tinted and turned about the pivot.
        if (item.angle == 0) renderer.FillRect(item.rect, tint);
        else renderer.DrawSprite(renderer.Textures().White(), item.rect, item.pivot, item.angle, tint);
        return;
    }
    if (type == Type::Sliced) return DrawSliced(renderer, item, *picture, tint);
    if (type == Type::Filled) return DrawFilled(renderer, item, *picture, tint);
    if (!preserveAspect) return renderer.DrawSprite(*picture, item.rect, item.pivot, item.angle, tint);
    const Vector2 native = picture->NativeSize();
    // An empty sprite or rectangle has no aspect to keep, and the divisions below need sizes above
    // 0.
    if (native.x <= 0 || native.y <= 0 || item.rect.width <= 0 || item.rect.height <= 0)
        return renderer.DrawSprite(*picture, item.rect, item.pivot, item.angle, tint);
    // Fitted into the rectangle, centred.
    const float scale = std::min(item.rect.width / native.x, item.rect.height / native.y);
    // A 100 by 50 sprite in a 200 by 200 rectangle gets the scale min(2, 4) = 2, so it is drawn
    // 200 by 100 with 50 pixels free above and below.
    const Vector2 size = native * scale;
    const Rect fitted{item.rect.x + (item.rect.width - size.x) / 2, item.rect.y + (item.rect.height - size.y) / 2, size.x,
                      size.y};
    if (item.angle == 0) return renderer.DrawSprite(*picture, fitted, {}, 0, tint);
    // A turned picture has to turn about the pivot of the whole item, not of the fitted part, so
    // it is drawn as a share of the item's rectangle.
    const TextureHandle texture = renderer.Textures().Get(*picture, Pixels(size.x), Pixels(size.y));
    // Centring leaves the same room on both sides, so the distance from the top also serves as the
    // one from the bottom. In the example above the share is {0, 0.25, 1, 0.5}.
    const float left = (fitted.x - item.rect.x) / item.rect.width, bottom = (fitted.y - item.rect.y) / item.rect.height;
    DrawShares(renderer, texture, item, {left, bottom, size.x / item.rect.width, size.y / item.rect.height}, {0, 0, 1, 1},
               tint);
}

// One edge above 0 is enough for the image's own border to replace the sprite's as a whole: with
// left 8 and the rest 0, the other three edges are 0 too, whatever the sprite says.
const SpriteBorder& Image::SliceBorder(const Engine::Sprite& picture) const {
    const bool own = border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0;
    return own ? border : picture.border;
}

void Image::DrawSliced(Renderer& renderer, const OverlayItem& item, const Engine::Sprite& picture, Engine::Color tint) const {
    const Vector2 native = picture.NativeSize();
    // Hides the member of the same name: below, border is the chosen one, in sprite pixels.
    const SpriteBorder& border = SliceBorder(picture);
    if (native.x <= 0 || native.y <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return;
    // Borders in output pixels; when they do not fit they shrink alike.
    float left = border.left * item.scaleFactor, right = border.right * item.scaleFactor;
    float bottom = border.bottom * item.scaleFactor, top = border.top * item.scaleFactor;
    // Each axis shrinks by its own factor. Borders of 20 and 20 in a rectangle 30 wide get 0.75
    // and become 15 and 15, which leaves no middle column. A sum of 0 must not be divided by.
    const float across = std::min(1.0f, left + right > 0 ? item.rect.width / (left + right) : 1.0f);
    const float upDown = std::min(1.0f, top + bottom > 0 ? item.rect.height / (top + bottom) : 1.0f);
    left *= across, right *= across, bottom *= upDown, top *= upDown;
    const TextureHandle texture =
        renderer.Textures().Get(picture, Pixels(native.x * item.scaleFactor), Pixels(native.y * item.scaleFactor));
    if (!texture) return;
    // Cut lines in shares of the rectangle, and below them the matching ones in shares of the
    // picture. A 64 pixel sprite with borders of 16, at scale 2 in a rectangle 256 wide, is cut at
    // 0.125 and 0.875 of the rectangle but at 0.25 and 0.75 of the picture. The picture's cuts use
    // the unshrunk borders, so a squeezed edge still shows its whole strip.
    const float xs[4] = {0, left / item.rect.width, 1 - right / item.rect.width, 1};
    const float ys[4] = {0, bottom / item.rect.height, 1 - top / item.rect.height, 1};
    const float us[4] = {0, border.left / native.x, 1 - border.right / native.x, 1};
    const float vs[4] = {0, border.bottom / native.y, 1 - border.top / native.y, 1};
    QuadBatch batch;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // A border of 0 or a squeezed-out middle leaves cells without area; they add no quad.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const Vector2 corners[4] = {OverlayList::PointInItem(item, Flip({xs[column], ys[row + 1]})),
                                        OverlayList::PointInItem(item, Flip({xs[column + 1], ys[row + 1]})),
                                        OverlayList::PointInItem(item, Flip({xs[column + 1], ys[row]})),
                                        OverlayList::PointInItem(item, Flip({xs[column], ys[row]}))};
            const Vector2 uvs[4] = {Flip({us[column], vs[row + 1]}), Flip({us[column + 1], vs[row + 1]}),
                                    Flip({us[column + 1], vs[row]}), Flip({us[column], vs[row]})};
            batch.AddQuad(corners, uvs, tint);
        }
    renderer.DrawGeometry(texture, batch.vertices, batch.indices);
}

void Image::DrawFilled(Renderer& renderer, const OverlayItem& item, const Engine::Sprite& picture, Engine::Color tint) const {
    if (fillAmount <= 0) return;
    const TextureHandle texture = renderer.Textures().Get(picture, Pixels(item.rect.width), Pixels(item.rect.height));
    if (!texture) return;
    if (fillMethod != FillMethod::Radial360) {
        Rect share{0, 0, 1, 1};
        // These name the fields of share along the fill direction, so writing them changes share,
        // while the other direction stays full.
        float& start = fillMethod == FillMethod::Horizontal ? share.x : share.y;
        float& length = fillMethod == FillMethod::Horizontal ? share.width : share.height;
        length = fillAmount;
        if (fillOrigin == 1) start = 1 - fillAmount;
        // The same share serves as place and as picture part, so the picture is cropped, not
        // squashed. A quarter filled from the right is {0.75, 0, 0.25, 1} in both.
        return DrawShares(renderer, texture, item, share, share, tint);
    }
    // A fan from the centre, swept from the origin's edge midpoint.
    // Bottom, right, top, left: -90, 0, 90, 180 degrees.
    const float startAngle = std::numbers::pi_v<float> * (-0.5f + 0.5f * static_cast<float>(((fillOrigin % 4) + 4) % 4));
    // Angles grow anticlockwise here, since shares count upwards, so a clockwise fill sweeps
    // through negative ones.
    const float sweep = 2 * std::numbers::pi_v<float> * fillAmount * (fillClockwise ? -1.0f : 1.0f);
    constexpr int Steps = 72;
    // A full turn takes 72 steps of 5 degrees, which also land on the corners. A fill of 0.3 takes
    // 22, the 21.6 rounded up.
    const int steps = std::max(1, static_cast<int>(std::ceil(Steps * fillAmount)));
    std::vector<Vertex> fan;
    fan.push_back({OverlayList::PointInItem(item, {0.5f, 0.5f}), tint, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
        const float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 direction(std::cos(angle), std::sin(angle));
        // Out from the centre to the rectangle's edge, in shares from the bottom left.
        const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        // At 0 degrees the reach is 0.5 and the point is (1, 0.5), the middle of the right edge;
        // at 45 degrees it is about 0.707 and the point is the corner (1, 1).
        const Vector2 share(0.5f + direction.x * reach, 0.5f + direction.y * reach);
        fan.push_back({OverlayList::PointInItem(item, Flip(share)), tint, Flip(share)});
    }
    QuadBatch batch;
    batch.AddFan(fan);
    renderer.DrawGeometry(texture, batch.vertices, batch.indices);
}

// Output pixels run downwards: the picture's bottom is the rectangle's lower edge.
void Image::DrawPalette(Renderer& renderer, const OverlayItem& item, Engine::Color tint) const {
    const Rect& r = item.rect;
    // The item's pivot is a share of the rectangle; here it becomes a point in output pixels.
    const Vector2 pivot(r.x + item.pivot.x * r.width, r.y + item.pivot.y * r.height);
    const float turn = item.angle * std::numbers::pi_v<float> / 180.0f;
    // With y running downwards, a positive angle turns anticlockwise on the screen: at 90 degrees
    // (1, 0) becomes (0, -1), which points up.
    auto turned = [&](Vector2 v) {
        return Vector2(v.x * std::cos(turn) + v.y * std::sin(turn), -v.x * std::sin(turn) + v.y * std::cos(turn));
    };
    // The buffer is kept from the last drawing and the strip is appended to it, so it must be
    // emptied first.
    strip.Clear();
    // The strip is given by its turned lower left corner and two edge vectors, one along the width
    // and one up the height.
    AppendPaletteStrip(*material, pivot + turned(Vector2(r.x, r.y + r.height) - pivot), turned({r.width, 0}),
                       turned({0, -r.height}), tint, strip);
    renderer.DrawGeometry({}, strip.vertices, strip.indices);
}

void RawImage::SetTexturePath(std::string path) {
    texturePath = std::move(path);
    texture = SpriteAtPath(texturePath, loaded);
}

// Without a texture nothing is drawn, unlike an image, which then fills its rectangle. A uvRect of
// {0.5, 0, 0.5, 1} shows the right half of the texture.
void RawImage::Draw(Renderer& renderer, const OverlayItem& item) const {
    const Engine::Sprite* picture = texture.Get();
    if (!picture) return;
    const TextureHandle handle = renderer.Textures().Get(*picture, Pixels(item.rect.width), Pixels(item.rect.height));
    if (handle) DrawShares(renderer, handle, item, {0, 0, 1, 1}, uvRect, DrawColor(item.alpha));
}

} // namespace Engine
