#pragma once
// A texture whose pixels live in memory and can be read and written: decoded from PNG or
// JPEG bytes and encoded back. Pixel (0, 0) is the bottom-left one, y grows upwards.
// Drawing uses it through Sprite::FromTexture; it is the image type of caches and pixel tools.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color32.h"

namespace Engine {

enum class TextureFormat { ARGB32, RGBA32, RGB24 };

class Texture2D {
public:
    // Throws ArgumentOutOfRangeException for a width or height below 1. Pixels start clear.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }

    // Throw IndexOutOfRangeException outside the texture. An RGB24 texture keeps alpha 255.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);

    // Replaces size and pixels with a decoded PNG or JPEG image; JPEG gives RGB24, PNG
    // ARGB32. Other bytes leave the texture as it was and answer false.
    bool LoadImage(std::string_view bytes);
    std::string EncodeToPNG() const;
    // Quality 1..100; alpha is dropped.
    std::string EncodeToJPG(int quality = DefaultJpegQuality) const;

    static constexpr int DefaultJpegQuality = 75;

    // Rows from the top, as image files and drawing hold them.
    std::vector<Color32> TopDownPixels() const;

private:
    std::size_t IndexOf(int x, int y) const;

    int width;
    int height;
    TextureFormat format;
    std::vector<Color32> pixels; // bottom row first
};

} // namespace Engine
