#pragma once
// Upright pictures copied into an ARGB8888 surface with the pixels SDL's software renderer
// gives, without its per-copy command and generic per-pixel work. Only copies SDL blends
// by its exact integer formula are taken: a tinted or resized picture. An unresized,
// untinted picture goes through SDL's approximate blend, which is not copied here.
#include <SDL.h>

#include <map>
#include <tuple>
#include <vector>

namespace Engine {

class SoftwareBlits {
public:
    // Whether SDL blends a copy of a texture of that size into `area` with `tint` exactly.
    static bool Exact(const SDL_Surface& texture, const SDL_Rect& area, SDL_Color tint);

    // Copies the whole ARGB8888 texture into `area`, which lies within the target's drawn
    // part, tinted and blended as SDL would; false, drawing nothing, when it cannot.
    bool Draw(SDL_Surface& target, const SDL_Surface& texture, const SDL_Rect& area, SDL_Color tint);

private:
    // Which texel column and row each pixel of the area samples.
    struct Samples {
        std::vector<int> columns, rows;
    };
    const Samples* SamplesFor(int textureWidth, int textureHeight, int width, int height);

    // Made once per size pair by asking SDL itself, so its nearest sampling is followed
    // whatever its version.
    std::map<std::tuple<int, int, int, int>, Samples> samples;
};

} // namespace Engine
