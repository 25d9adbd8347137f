#pragma once
// The game's one picture type: a PNG or SVG file (an SVG is rasterised at the size it is
// drawn at), or pixels in memory made into a sprite through FromTexture (downloaded
// images). Images and renderers draw it through the renderer's texture cache. The
// catalogue loads file sprites like any other asset; the file must exist and be readable.
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/base/Object.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// Edges of a picture that a sliced image keeps unstretched, in the picture's pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

class Sprite : public Object {
public:
    explicit Sprite(std::filesystem::path file) : Object(file.stem().string()), file(std::move(file)) {}
    // The pixels are copied: later changes to the texture do not reach the sprite.
    static std::shared_ptr<Sprite> FromTexture(const Texture2D& texture, std::string name = "Texture");

    // Empty for a sprite made from pixels.
    const std::filesystem::path& File() const { return file; }
    // Null for a sprite read from a file.
    const Texture2D* Pixels() const { return pixels.get(); }
    // The picture's own size in pixels (an SVG's as drawn at its stated size); read from
    // the file once. Zero when the file cannot be read.
    Vector2 NativeSize() const;

    SpriteBorder border;

private:
    Sprite(std::string name, std::shared_ptr<const Texture2D> texture) : Object(std::move(name)), pixels(std::move(texture)) {}

    std::filesystem::path file;
    std::shared_ptr<const Texture2D> pixels;
    mutable bool sized = false;
    mutable Vector2 nativeSize;
};

} // namespace Engine
