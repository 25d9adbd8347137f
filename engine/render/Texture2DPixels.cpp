// Float pixel access of readable textures: single pixels, blocks and bilinear samples.
#include "engine/render/Texture2D.h"

#include "engine/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// The upper limit is applied before scaling, so infinity gives 255; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0; // NaN too
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Clamping here lets GetPixelBilinear ask for neighbours at -1 or at width and get the edge pixel.
Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(pixels[IndexOf(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))]);
}

// Going through SetPixel32 brings its bounds check and its forced alpha for RGB24.
void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The half pixel moves pixel centres onto whole numbers. With width 4, u = 0.5 gives px = 1.5,
    // an even blend of pixels 1 and 2; u = 0 gives -0.5, where both neighbours clamp to pixel 0.
    const float px = u * static_cast<float>(width) - 0.5f;
    const float py = v * static_cast<float>(height) - 0.5f;
    const float fx = std::floor(px);
    const float fy = std::floor(py);
    // Far outside the edge pixels would repeat anyway; clamping first keeps the casts defined.
    const int x0 = static_cast<int>(std::clamp(fx, -1.0f, static_cast<float>(width)));
    const int y0 = static_cast<int>(std::clamp(fy, -1.0f, static_cast<float>(height)));
    // The weights come from the unclamped floor and so stay between 0 and 1. Where x0 or y0 was
    // clamped, both neighbours are the same edge pixel and the weight has no effect.
    const float tx = px - fx;
    const float ty = py - fy;
    const Color bottom = Mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Mix(bottom, top, ty);
}

// Comparing against width - x avoids the overflow that x + blockWidth could cause. With width 4, a
// block at x = 3 may be 1 wide but not 2; an empty block at x = 4 passes.
void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > width - x || blockHeight > height - y)
        throw ArgumentException("The block (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                std::to_string(blockWidth) + " x " + std::to_string(blockHeight) + " does not fit the " +
                                std::to_string(width) + " x " + std::to_string(height) + " texture.");
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    CheckBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> block;
    block.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    // Colours come out row by row, the order in which SetPixels reads them back.
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column) block.push_back(ToColor(pixels[IndexOf(x + column, y + row)]));
    return block;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    CheckBlock(x, y, blockWidth, blockHeight);
    // Both checks precede the first write, so a refused call leaves the pixels unchanged.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        throw ArgumentException("A " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                                " block needs as many colours, not " + std::to_string(colors.size()) + ".");
    std::size_t next = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column) SetPixel(x + column, y + row, colors[next++]);
}

} // namespace Engine
