#include "engine/render/SoftwareTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

// Positions carry one fractional bit so that pixel centres fall on whole numbers.
constexpr int FractionBits = 1;

struct Point {
    int x, y;
};

// The snapped corners of one triangle: positions in fixed point, texels in whole pixels.
struct Corners {
    Point position[3];
    Point texel[3];
    SDL_Color color[3];
};

Corners SnapCorners(std::span<const SDL_Vertex> vertices, const int* index, const SDL_Surface& texture) {
    Corners corners{};
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(index[i])];
        corners.position[i] = {static_cast<int>(v.position.x) << FractionBits,
                               static_cast<int>(v.position.y) << FractionBits};
        corners.texel[i] = {static_cast<int>(v.tex_coord.x * static_cast<float>(texture.w)),
                            static_cast<int>(v.tex_coord.y * static_cast<float>(texture.h))};
        corners.color[i] = v.color;
    }
    return corners;
}

std::int64_t Cross(Point a, Point b, std::int64_t x, std::int64_t y) {
    return static_cast<std::int64_t>(b.x - a.x) * (y - a.y) - static_cast<std::int64_t>(b.y - a.y) * (x - a.x);
}

bool IsAxisAlignedRightAngle(const SDL_Vertex* v[3]) {
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& p = v[i]->position;
        const SDL_FPoint& q = v[(i + 1) % 3]->position;
        const SDL_FPoint& r = v[(i + 2) % 3]->position;
        if ((p.x == q.x && p.y == r.y) || (p.x == r.x && p.y == q.y)) return true;
    }
    return false;
}

} // namespace

bool CanDrawSoftwareTriangle(std::span<const SDL_Vertex> vertices, const int* index, const SDL_Surface& texture) {
    constexpr float Reach = 4096;
    const SDL_Vertex* v[3] = {&vertices[static_cast<std::size_t>(index[0])], &vertices[static_cast<std::size_t>(index[1])],
                              &vertices[static_cast<std::size_t>(index[2])]};
    for (const SDL_Vertex* corner : v) {
        if (!(std::abs(corner->position.x) < Reach && std::abs(corner->position.y) < Reach)) return false;
        if (!(corner->tex_coord.x >= 0 && corner->tex_coord.x <= 1 && corner->tex_coord.y >= 0 &&
              corner->tex_coord.y <= 1))
            return false;
    }
    if (IsAxisAlignedRightAngle(v)) return false;
    const Corners c = SnapCorners(vertices, index, texture);
    const std::int64_t area = std::abs(Cross(c.position[0], c.position[1], c.position[2].x, c.position[2].y));
    return area * (std::max(texture.w, texture.h) + 1) < INT32_MAX;
}

namespace {

// Walks n / den along a row for n >= 0, dividing once where the row's run starts. The
// size limits keep every value within 32 bits, whose division is much cheaper.
struct Quotient {
    std::int32_t den, dq, dr, q = 0, r = 0;

    Quotient(std::int64_t denominator, std::int64_t step) : den(static_cast<std::int32_t>(denominator)) {
        const auto s = static_cast<std::int32_t>(step);
        dq = s / den;
        dr = s % den;
        if (dr < 0) {
            dr += den;
            --dq;
        }
    }
    void Start(std::int64_t n) {
        q = static_cast<std::int32_t>(n) / den;
        r = static_cast<std::int32_t>(n) - q * den;
    }
    void Step() {
        q += dq;
        r += dr;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
};

Uint32 Blend(Uint32 texel, SDL_Color tint, Uint32 under) {
    Uint32 a = (texel >> 24) * tint.a / 255;
    if (a == 0) return under;
    Uint32 r = ((texel >> 16) & 0xFF) * tint.r / 255;
    Uint32 g = ((texel >> 8) & 0xFF) * tint.g / 255;
    Uint32 b = (texel & 0xFF) * tint.b / 255;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const Uint32 keep = 255 - a;
    r += keep * ((under >> 16) & 0xFF) / 255;
    g += keep * ((under >> 8) & 0xFF) / 255;
    b += keep * (under & 0xFF) / 255;
    a += keep * (under >> 24) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

SDL_Color Interpolate(const SDL_Color c[3], std::int64_t w0, std::int64_t w1, std::int64_t w2, std::int64_t area) {
    auto mix = [&](Uint8 SDL_Color::*channel) {
        return static_cast<Uint8>((w0 * (c[0].*channel) + w1 * (c[1].*channel) + w2 * (c[2].*channel)) / area);
    };
    return {mix(&SDL_Color::r), mix(&SDL_Color::g), mix(&SDL_Color::b), mix(&SDL_Color::a)};
}

// An edge includes its pixels only where it is a top or a left edge.
bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Texel coordinates that reach the far edge sample its last texel.
void PullInFarTexels(Point texel[3]) {
    const auto [minX, maxX] = std::minmax({texel[0].x, texel[1].x, texel[2].x});
    const auto [minY, maxY] = std::minmax({texel[0].y, texel[1].y, texel[2].y});
    for (int i = 0; i < 3; ++i) {
        if (maxX > minX && texel[i].x == maxX) --texel[i].x;
        if (maxY > minY && texel[i].y == maxY) --texel[i].y;
    }
}

void DrawTriangle(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& texture, Corners c) {
    const Point d0 = c.position[0], d1 = c.position[1], d2 = c.position[2];
    std::int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const auto [minX, maxX] = std::minmax({d0.x, d1.x, d2.x});
    const auto [minY, maxY] = std::minmax({d0.y, d1.y, d2.y});
    const int left = std::max(minX >> FractionBits, clip.x);
    const int top = std::max(minY >> FractionBits, clip.y);
    const int right = std::min((minX >> FractionBits) + ((maxX - minX) >> FractionBits), clip.x + clip.w);
    const int bottom = std::min((minY >> FractionBits) + ((maxY - minY) >> FractionBits), clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    PullInFarTexels(c.texel);

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Edge values and their steps per pixel across and down.
    const std::int64_t across[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2, sign * (d0.y - d1.y) * 2};
    const std::int64_t down[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2, sign * (d1.x - d0.x) * 2};
    const std::int64_t centreX = (static_cast<std::int64_t>(left) << FractionBits) + 1;
    const std::int64_t centreY = (static_cast<std::int64_t>(top) << FractionBits) + 1;
    std::int64_t row[3] = {sign * Cross(d1, d2, centreX, centreY), sign * Cross(d2, d0, centreX, centreY),
                           sign * Cross(d0, d1, centreX, centreY)};
    const std::int64_t bias[3] = {IsTopLeft(d1, d2, clockwise) ? 0 : -1, IsTopLeft(d2, d0, clockwise) ? 0 : -1,
                                  IsTopLeft(d0, d1, clockwise) ? 0 : -1};
    const Point s0 = c.texel[0], s1 = c.texel[1], s2 = c.texel[2];
    const bool uniform = std::equal(&c.color[0].r, &c.color[0].r + 4, &c.color[1].r) &&
                         std::equal(&c.color[0].r, &c.color[0].r + 4, &c.color[2].r);
    auto texelNumerator = [&](std::int64_t w0, std::int64_t w1, int s0c, int s1c, int s2c) {
        return w0 * (s0c - s2c) + w1 * (s1c - s2c) + static_cast<std::int64_t>(s2c) * area;
    };
    Quotient u(area, texelNumerator(across[0], across[1], s0.x, s1.x, s2.x) - s2.x * area);
    Quotient v(area, texelNumerator(across[0], across[1], s0.y, s1.y, s2.y) - s2.y * area);
    const auto* texels = static_cast<const Uint8*>(texture.pixels);
    for (int y = top; y < bottom; ++y) {
        std::int64_t w[3] = {row[0], row[1], row[2]};
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        bool entered = false;
        for (int x = left; x < right; ++x) {
            if (w[0] + bias[0] >= 0 && w[1] + bias[1] >= 0 && w[2] + bias[2] >= 0) {
                if (!entered) {
                    entered = true;
                    u.Start(texelNumerator(w[0], w[1], s0.x, s1.x, s2.x));
                    v.Start(texelNumerator(w[0], w[1], s0.y, s1.y, s2.y));
                }
                const int tx = std::clamp(static_cast<int>(u.q), 0, texture.w - 1);
                const int ty = std::clamp(static_cast<int>(v.q), 0, texture.h - 1);
                const Uint32 texel = reinterpret_cast<const Uint32*>(texels + ty * texture.pitch)[tx];
                const SDL_Color tint = uniform ? c.color[0] : Interpolate(c.color, w[0], w[1], w[2], area);
                out[x] = Blend(texel, tint, out[x]);
                u.Step();
                v.Step();
            } else if (entered) {
                break; // a triangle's row is one run of pixels
            }
            for (int i = 0; i < 3; ++i) w[i] += across[i];
        }
        for (int i = 0; i < 3; ++i) row[i] += down[i];
    }
}

} // namespace

void DrawSoftwareTriangles(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& texture,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) DrawTriangle(target, clip, texture, SnapCorners(vertices, &indices[i], texture));
}

} // namespace Engine
