/*
 * Reads SDL surfaces as RGBA pixels so that drawn frames can be measured and compared even when
 * their formats differ. Both scans go row by row from the top through PixelAt, and the stream
 * operator makes a pixel readable in test messages.
 */
#include "SurfacePixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace TestSupport {

Pixel PixelAt(const SDL_Surface* surface, int x, int y) {
    // The pitch is a row's length in bytes and may include padding, so width times pixel size
    // would not do.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const int bytes = surface->format->BytesPerPixel;
    // Zeroed because formats of fewer than four bytes fill only part of it.
    Uint32 value = 0;
    std::memcpy(&value, row + x * bytes, bytes);
    Pixel p;
    SDL_GetRGBA(value, surface->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

SDL_Rect InkBounds(const SDL_Surface* surface, Pixel background) {
    // The bounds start inside out, so right is still -1 if no pixel differs.
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            if (PixelAt(surface, x, y) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return {0, 0, 0, 0};
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

std::optional<std::string> FirstDifference(const SDL_Surface* actual, const SDL_Surface* expected, int tolerance) {
    // Sizes must agree first, since the loops below use one size to index both images.
    if (actual->w != expected->w || actual->h != expected->h)
        return "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " instead of " +
               std::to_string(expected->w) + "x" + std::to_string(expected->h);
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            Pixel a = PixelAt(actual, x, y);
            Pixel e = PixelAt(expected, x, y);
            // Channels promote to int before subtraction, so 10 against 250 gives -240 and then
            // 240, without wrapping.
            int worst = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (worst > tolerance)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs by " + std::to_string(worst);
        }
    return std::nullopt;
}

} // namespace TestSupport

std::ostream& operator<<(std::ostream& out, const TestSupport::Pixel& p) {
    // Without the casts the channels would print as characters.
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
