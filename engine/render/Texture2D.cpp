/*
 * Turns image bytes into a bottom-up pixel array and back. Both directions flip the rows, because
 * SDL and stb work from the top row down: LoadImage flips while copying, and the encoders go
 * through TopDownPixels. Single pixel access goes through IndexOf, which checks the bounds and
 * computes the position. Texels of an RGB24 texture hold alpha 255 from construction, through
 * SetPixel32 and after a JPEG load.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb/stb_image_write.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/SurfacePtr.h"

namespace Engine {
namespace {

// stb calls this with successive chunks of the encoded file; context is the string that collects
// them.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

Texture2D::Texture2D(int w, int h, TextureFormat f) : width(w), height(h), format(f) {
    if (w < 1 || h < 1)
        throw ArgumentOutOfRangeException("A texture needs a width and height of at least 1, not " + std::to_string(w) +
                                          " x " + std::to_string(h) + ".");
    // Both factors are widened before multiplying, so a large texture does not overflow int. The
    // fill is black with alpha 255 for RGB24 and alpha 0 for the other formats.
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                  Color32{0, 0, 0, static_cast<std::uint8_t>(f == TextureFormat::RGB24 ? 255 : 0)});
}

// Rows lie end to end, so in a texture 4 wide pixel (1, 2) is at 2 * 4 + 1 = 9.
std::size_t Texture2D::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw IndexOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                                       std::to_string(width) + " x " + std::to_string(height) + " texture.");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

Color32 Texture2D::GetPixel32(int x, int y) const { return pixels[IndexOf(x, y)]; }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (format == TextureFormat::RGB24) color.a = 255;
    pixels[IndexOf(x, y)] = color;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return false;
    const bool jpeg = IMG_isJPG(source);
    // The SDL_image format tests put the stream back where it was, so the load below still starts
    // at the first byte.
    if (!jpeg && !IMG_isPNG(source)) {
        SDL_RWclose(source);
        return false;
    }
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SurfacePtr decoded(IMG_Load_RW(source, 1));
    if (!decoded) return false;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w < 1 || rgba->h < 1) return false;

    // The members change only from here on, after the last check that can answer false.
    width = rgba->w;
    height = rgba->h;
    format = jpeg ? TextureFormat::RGB24 : TextureFormat::ARGB32;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes. With height
        // 3, source row 0 lands in y = 2.
        const std::uint8_t* from = rows + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch);
        Color32* to = &pixels[IndexOf(0, height - 1 - row)];
        for (int x = 0; x < width; ++x, from += 4)
            to[x] = {from[0], from[1], from[2], static_cast<std::uint8_t>(jpeg ? 255 : from[3])};
    }
    return true;
}

std::vector<Color32> Texture2D::TopDownPixels() const {
    std::vector<Color32> rows;
    rows.reserve(pixels.size());
    for (int y = height - 1; y >= 0; --y) rows.insert(rows.end(), &pixels[IndexOf(0, y)], &pixels[IndexOf(0, y)] + width);
    return rows;
}

std::string Texture2D::EncodeToPNG() const {
    const std::vector<Color32> rows = TopDownPixels();
    std::string bytes;
    if (!stbi_write_png_to_func(AppendTo, &bytes, width, height, 4, rows.data(), width * 4))
        throw InvalidOperationException("The texture could not be encoded as PNG.");
    return bytes;
}

std::string Texture2D::EncodeToJPG(int quality) const {
    const std::vector<Color32> rows = TopDownPixels();
    std::string bytes;
    if (!stbi_write_jpg_to_func(AppendTo, &bytes, width, height, 4, rows.data(), quality))
        throw InvalidOperationException("The texture could not be encoded as JPEG.");
    return bytes;
}

} // namespace Engine
