/*
 * Appends a vertical colour gradient to a mesh as a ladder of quads. RowHeights gathers the
 * heights at which the gradient can bend, sorted and without repeats, and AppendPaletteStrip adds
 * a left and a right vertex at each, joining every row to the one below.
 */
#include "engine/render/PaletteStrip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {
constexpr std::size_t MaximumRows = 64;

// Heights of the rows: 0, 1 and the colour keys of the palettes around the index.
std::size_t RowHeights(const Material& material, std::array<float, MaximumRows>& heights) {
    std::size_t count = 0;
    heights[count++] = 0;
    heights[count++] = 1;
    const auto& palettes = material.Palettes();
    if (!palettes.empty()) {
        const auto lower = static_cast<std::size_t>(std::floor(material.PaletteIndex()));
        // An index of 1.3 takes palettes 1 and 2; on the last palette the upper limit leaves just
        // that one.
        for (std::size_t p = lower; p <= std::min(lower + 1, palettes.size() - 1); ++p)
            for (const GradientColorKey& key : palettes[p].ColorKeys())
                if (count < MaximumRows && key.time > 0 && key.time < 1) heights[count++] = key.time;
    }
    // Sorting comes first because unique drops only neighbouring repeats: 0, 1, 0.5, 0.5 becomes
    // 0, 0.5, 1.
    std::sort(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<std::size_t>(std::unique(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(count)) -
                                    heights.begin());
}
} // namespace

void AppendPaletteStrip(const Material& material, Vector2 origin, Vector2 across, Vector2 up, Color tint,
                        MeshBuffer& mesh) {
    std::array<float, MaximumRows> heights{};
    const std::size_t rows = RowHeights(material, heights);
    int previousLeft = -1;
    int previousRight = -1;
    for (std::size_t i = 0; i < rows; ++i) {
        const float h = heights[i];
        const Color c = material.PaletteColorAt(h);
        const Color color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        const Vector2 left = origin + up * h;
        const int l = mesh.Add(left, color, {0, 1 - h});
        // Texture coordinates run downwards, so the top row, h = 1, gets v = 0.
        const int r = mesh.Add(left + across, color, {1, 1 - h});
        // The first row has nothing below it to join. Three rows therefore give two quads, or four
        // triangles.
        if (previousLeft >= 0) {
            mesh.Triangle(previousLeft, previousRight, r);
            mesh.Triangle(previousLeft, r, l);
        }
        previousLeft = l;
        previousRight = r;
    }
}

} // namespace Engine
