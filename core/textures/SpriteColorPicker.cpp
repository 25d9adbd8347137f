#include "core/textures/SpriteColorPicker.h"

#include "engine/base/Exceptions.h"

namespace {
// Truncated, then clamped to the texture as every read is; decided before the cast, which
// is undefined beyond int's range (NaN reads the first pixel).
int PixelIndex(float value, int size) {
    if (!(value >= 0)) return 0;
    if (value >= static_cast<float>(size)) return size - 1;
    return static_cast<int>(value);
}
} // namespace

Engine::Color SpriteColorPicker::PickSpriteColor(const Engine::Sprite& sprite, Engine::Vector2 position) {
    const Engine::Texture2D* texture = sprite.Pixels();
    if (!texture) throw Engine::ArgumentException("The sprite '" + sprite.Name() + "' has no readable pixels.", "sprite");
    const Engine::Vector2 first = sprite.Uv()[0];
    const Engine::Rect rect = sprite.TextureRect();
    const float x = first.x * static_cast<float>(texture->Width()) + position.x + rect.width * 0.5f;
    const float y = first.y * static_cast<float>(texture->Height()) + position.y - rect.height * 0.5f;
    return texture->GetPixel(PixelIndex(x, texture->Width()), PixelIndex(y, texture->Height()));
}
