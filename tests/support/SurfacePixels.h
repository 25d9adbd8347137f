#pragma once
// Reading and comparing the pixels of drawn frames in tests.
#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace TestSupport {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The pixel at (x, y) of any surface format.
Pixel PixelAt(const SDL_Surface* surface, int x, int y);

// The smallest rectangle holding every pixel that differs from the background; empty
// (w = 0) when there is none.
SDL_Rect InkBounds(const SDL_Surface* surface, Pixel background);

// The first difference between two images larger than `tolerance` in any channel, as a
// message; nothing when they match (sizes included).
std::optional<std::string> FirstDifference(const SDL_Surface* actual, const SDL_Surface* expected, int tolerance);

} // namespace TestSupport

std::ostream& operator<<(std::ostream& out, const TestSupport::Pixel& p);
