#pragma once
// A texture whose pixels live in memory and can be read and written: decoded from PNG or
// JPEG bytes and encoded back. Pixel (0, 0) is the bottom-left one, y grows upwards.
// Drawing uses it through Sprite::FromTexture; it is the image type of caches and pixel tools.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Color32.h"

namespace Engine {

enum class TextureFormat { ARGB32, RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };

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

    // Float colours are the bytes / 255; writes round to the nearest byte, clamped to 0..1.
    // Single reads clamp the coordinates to the edge; writes outside the texture throw
    // IndexOutOfRangeException.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // The blend of the four nearest pixels at (u, v) in 0..1, pixel centres at
    // ((x + 0.5) / width, (y + 0.5) / height); outside, the edge pixels.
    Color GetPixelBilinear(float u, float v) const;
    // Blocks, bottom row first. A block must lie inside the texture and a written one hold
    // exactly width x height colours (ArgumentException otherwise, nothing written).
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width, height); }
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width, height, colors); }
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);

    Engine::FilterMode FilterMode() const { return filterMode; }
    void SetFilterMode(Engine::FilterMode value) { filterMode = value; }
    // Hands the pixels to drawing; the count tells how often that happened.
    void Apply() { ++uploadCount; }
    int UploadCount() const { return uploadCount; }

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
    void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;

    int width;
    int height;
    TextureFormat format;
    std::vector<Color32> pixels; // bottom row first
    Engine::FilterMode filterMode = Engine::FilterMode::Bilinear;
    int uploadCount = 0;
};

} // namespace Engine
