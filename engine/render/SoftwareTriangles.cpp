#include "engine/render/SoftwareTriangles.h"

#include "engine/render/SoftwareBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

using SoftwareBlend::Blend;
using SoftwareBlend::MakeTint;
using SoftwareBlend::Tint;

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

// floor(n / den) and its remainder, walked in steps of step / den (den > 0) with one division
// where a walk starts. The size limits keep every value within 32 bits.
struct Quotient {
    std::int32_t den, dq = 0, dr = 0, q = 0, r = 0;

    Quotient(std::int64_t denominator, std::int64_t step) : den(static_cast<std::int32_t>(denominator)) {
        Divide(step, dq, dr);
    }
    void Start(std::int64_t n) { Divide(n, q, r); }
    void Step() {
        r += dr;
        const std::int32_t carry = r >= den;
        q += dq + carry;
        r -= den & -carry;
    }

private:
    void Divide(std::int64_t n, std::int32_t& quotient, std::int32_t& remainder) const {
        const auto n32 = static_cast<std::int32_t>(n);
        quotient = n32 / den;
        remainder = n32 - quotient * den;
        if (remainder < 0) {
            remainder += den;
            --quotient;
        }
    }
};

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

// Texel coordinates that reach the far edge sample its last texel. Every pixel inside samples
// between the corners' texels, so keeping the corners on the texture keeps every sample on it.
void PullInFarTexels(Point texel[3], const SDL_Surface& texture) {
    const auto [minX, maxX] = std::minmax({texel[0].x, texel[1].x, texel[2].x});
    const auto [minY, maxY] = std::minmax({texel[0].y, texel[1].y, texel[2].y});
    for (int i = 0; i < 3; ++i) {
        if (maxX > minX && texel[i].x == maxX) --texel[i].x;
        if (maxY > minY && texel[i].y == maxY) --texel[i].y;
        texel[i].x = std::clamp(texel[i].x, 0, texture.w - 1);
        texel[i].y = std::clamp(texel[i].y, 0, texture.h - 1);
    }
}

// Where one edge lets a row's pixels in: from or up to floor((w + bias) / |across|) pixels
// past the row's left end, walked down the rows without dividing again.
struct EdgeLimit {
    std::int64_t across, down;
    std::int64_t value; // w + bias at the row's left end
    Quotient reach;

    EdgeLimit(std::int64_t across, std::int64_t down, std::int64_t start)
        : across(across), down(down), value(start), reach(across == 0 ? 1 : std::abs(across), down) {
        reach.Start(start);
    }
    void NextRow() {
        reach.Step();
        value += down;
    }
    // Narrows [first, last] to the pixels this edge lets in.
    void Limit(int& first, int& last) const {
        if (across > 0)
            first = std::max(first, -reach.q);
        else if (across < 0)
            last = std::min(last, reach.q);
        else if (value < 0)
            last = -1;
    }
};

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
    PullInFarTexels(c.texel, texture);
    // The target is far larger than the caches and a triangle's rows lie far apart in it:
    // asking for all of them first overlaps their fetches instead of waiting row by row.
    for (int y = top; y < bottom; ++y) {
        const auto* rowStart = static_cast<const Uint8*>(target.pixels) + y * target.pitch;
        __builtin_prefetch(rowStart + left * 4, 1);
        __builtin_prefetch(rowStart + (right - 1) * 4, 1);
    }

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Edge values and their steps per pixel across and down; a pixel is inside where every
    // edge value plus its bias is at least 0.
    const std::int64_t across[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2, sign * (d0.y - d1.y) * 2};
    const std::int64_t down[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2, sign * (d1.x - d0.x) * 2};
    const std::int64_t centreX = (static_cast<std::int64_t>(left) << FractionBits) + 1;
    const std::int64_t centreY = (static_cast<std::int64_t>(top) << FractionBits) + 1;
    std::int64_t row[3] = {sign * Cross(d1, d2, centreX, centreY), sign * Cross(d2, d0, centreX, centreY),
                           sign * Cross(d0, d1, centreX, centreY)};
    const std::int64_t bias[3] = {IsTopLeft(d1, d2, clockwise) ? 0 : -1, IsTopLeft(d2, d0, clockwise) ? 0 : -1,
                                  IsTopLeft(d0, d1, clockwise) ? 0 : -1};
    EdgeLimit limits[3] = {{across[0], down[0], row[0] + bias[0]},
                           {across[1], down[1], row[1] + bias[1]},
                           {across[2], down[2], row[2] + bias[2]}};

    const Point s0 = c.texel[0], s1 = c.texel[1], s2 = c.texel[2];
    const bool uniform = std::equal(&c.color[0].r, &c.color[0].r + 4, &c.color[1].r) &&
                         std::equal(&c.color[0].r, &c.color[0].r + 4, &c.color[2].r);
    const Tint uniformTint = MakeTint(c.color[0]);
    auto texelNumerator = [&](std::int64_t w0, std::int64_t w1, int s0c, int s1c, int s2c) {
        return w0 * (s0c - s2c) + w1 * (s1c - s2c) + static_cast<std::int64_t>(s2c) * area;
    };
    Quotient u(area, texelNumerator(across[0], across[1], s0.x, s1.x, s2.x) - s2.x * area);
    Quotient v(area, texelNumerator(across[0], across[1], s0.y, s1.y, s2.y) - s2.y * area);
    const auto* texels = static_cast<const Uint32*>(texture.pixels);
    const int texelPitch = texture.pitch / 4;
    for (int y = top; y < bottom; ++y) {
        int first = 0, last = right - left - 1;
        for (const EdgeLimit& limit : limits) limit.Limit(first, last);
        if (first <= last) {
            std::int64_t w[3] = {row[0] + across[0] * first, row[1] + across[1] * first, row[2] + across[2] * first};
            u.Start(texelNumerator(w[0], w[1], s0.x, s1.x, s2.x));
            v.Start(texelNumerator(w[0], w[1], s0.y, s1.y, s2.y));
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch) + left;
            for (int x = first; x <= last; ++x) {
                const Uint32 texel = texels[v.q * texelPitch + u.q];
                if (uniform) {
                    out[x] = Blend(texel, uniformTint, out[x]);
                } else {
                    out[x] = Blend(texel, MakeTint(Interpolate(c.color, w[0], w[1], w[2], area)), out[x]);
                    for (int i = 0; i < 3; ++i) w[i] += across[i];
                }
                u.Step();
                v.Step();
            }
        }
        for (int i = 0; i < 3; ++i) row[i] += down[i];
        for (EdgeLimit& limit : limits) limit.NextRow();
    }
}

} // namespace

void DrawSoftwareTriangles(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& texture,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) DrawTriangle(target, clip, texture, SnapCorners(vertices, &indices[i], texture));
}

} // namespace Engine
