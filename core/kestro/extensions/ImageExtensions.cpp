/*
 * Resizes a UI image's rectangle so that its sides keep the sprite's proportions. The requested
 * size is checked before anything is written, so a refused size leaves the image as it was.
 * SetNativeSize then applies the pixel size and hands it back for the ratio. ScaleNative only
 * picks the side to fix and leaves the final size to one of the other two scalers.
 */
#include "core/kestro/extensions/ImageExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <string>

namespace Kestro::Extensions {
namespace {
void CheckSize(float size, const char* name) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(size > 0)) throw Engine::ArgumentOutOfRangeException(std::string("The ") + name + " must be above 0.", name, std::to_string(size));
}

Engine::RectTransform& RectOf(Engine::Image& image) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&image.GetTransform());
    if (!rect) throw Engine::ArgumentException("The image '" + image.GetGameObject()->Name() + "' has no UI rectangle.", "image");
    return *rect;
}

// Sets the image to its sprite's pixel size and answers it.
Engine::Vector2 SetNativeSize(Engine::Image& image) {
    const Engine::Sprite* sprite = image.Sprite().Get();
    // A missing sprite becomes a zero size, so the check below catches both cases.
    const Engine::Vector2 native = sprite ? Engine::Vector2{sprite->TextureRect().width, sprite->TextureRect().height} : Engine::Vector2{};
    if (!(native.x > 0) || !(native.y > 0))
        throw Engine::ArgumentException("The image '" + image.GetGameObject()->Name() + "' has no sprite pixels to size by.", "image");
    RectOf(image).SetSizeDelta(native);
    return native;
}
} // namespace

void ImageExtensions::ScaleRelativeToWidth(Engine::Image& image, float width) {
    CheckSize(width, "width");
    const Engine::Vector2 native = SetNativeSize(image);
    // A 200 by 100 sprite at width 50 has the ratio 2 and gets the height 25.
    RectOf(image).SetSizeDelta({width, width / (native.x / native.y)});
}

void ImageExtensions::ScaleRelativeToHeight(Engine::Image& image, float height) {
    CheckSize(height, "height");
    const Engine::Vector2 native = SetNativeSize(image);
    RectOf(image).SetSizeDelta({height / (native.y / native.x), height});
}

void ImageExtensions::ScaleNative(Engine::Image& image, float maxSize) {
    CheckSize(maxSize, "maxSize");
    const Engine::Vector2 native = SetNativeSize(image);
    if (native.y > native.x) ScaleRelativeToHeight(image, maxSize);
    else ScaleRelativeToWidth(image, maxSize);
}

} // namespace Kestro::Extensions
