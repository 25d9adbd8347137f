/*
 * Draws opaque triangles by copying pixels from a private picture, which is repainted only when
 * the input changes. Draw is the entry point: Repeats compares the call with the stored vertices,
 * indices, clip and size, Paint renders anew and records the covered span of each row, and
 * CopyInto transfers those spans to the target. The stored input, picture and rows describe one
 * and the same call, so they have to change together. Worthwhile keeps no state and lets a caller
 * decide beforehand whether to use the cache.
 */
#include "engine/render/OpaqueFillCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {
// Texture coordinates are left out because the triangles are painted without a texture. Positions
// compare exactly, so even a tiny movement causes a repaint.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
} // namespace

OpaqueFillCache::~OpaqueFillCache() { Release(); }

// The painter draws into the picture, so it goes first. A null picture makes Repeats fail, which
// forces the next Draw to paint.
void OpaqueFillCache::Release() {
    if (painter) SDL_DestroyRenderer(painter);
    if (picture) SDL_FreeSurface(picture);
    painter = nullptr;
    picture = nullptr;
    vertices.clear();
}

// Measures the bounding box of all vertices, cut to the target, not the true area of the
// triangles; gaps between them count as covered.
bool OpaqueFillCache::Worthwhile(std::span<const SDL_Vertex> vertices, const SDL_Surface& target) {
    if (vertices.empty()) return false;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    const float width = std::min(right, static_cast<float>(target.w)) - std::max(left, 0.0f);
    const float height = std::min(bottom, static_cast<float>(target.h)) - std::max(top, 0.0f);
    // Both sides are tested for being positive, since two negative ones would multiply to a
    // positive area. On a 320 by 200 target a box of 320 by 100 is exactly half and fails, while
    // 320 by 101 passes.
    return width > 0 && height > 0 && width * height * 2 > static_cast<float>(target.w) * static_cast<float>(target.h);
}

bool OpaqueFillCache::Repeats(const SDL_Surface& target, std::span<const SDL_Vertex> drawn, std::span<const int> order,
                              const SDL_Rect* cut) const {
    if (!picture || picture->w != target.w || picture->h != target.h) return false;
    if (clipped != (cut != nullptr)) return false;
    if (cut && (clip[0] != cut->x || clip[1] != cut->y || clip[2] != cut->w || clip[3] != cut->h)) return false;
    // Passing both ends of each range makes lists of different lengths unequal instead of reading
    // past the shorter one.
    return std::equal(drawn.begin(), drawn.end(), vertices.begin(), vertices.end(), SameVertex) &&
           std::equal(order.begin(), order.end(), indices.begin(), indices.end());
}

bool OpaqueFillCache::Paint(const SDL_Surface& target, std::span<const SDL_Vertex> drawn, std::span<const int> order,
                            const SDL_Rect* cut) {
    // The surface and its renderer are reused until the target's size changes.
    if (!picture || picture->w != target.w || picture->h != target.h) {
        Release();
        picture = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_ARGB8888);
        painter = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
        if (!painter) {
            // Also frees the picture when only its renderer could not be made, so the next call
            // starts afresh.
            Release();
            return false;
        }
    }
    vertices.assign(drawn.begin(), drawn.end());
    indices.assign(order.begin(), order.end());
    clipped = cut != nullptr;
    if (cut) {
        clip[0] = cut->x;
        clip[1] = cut->y;
        clip[2] = cut->w;
        clip[3] = cut->h;
    }
    // Alpha 0 marks what the triangles leave uncovered: opaque colours write alpha 255.
    SDL_FillRect(picture, nullptr, 0);
    // The painter outlives the call, so the clip is set each time; a null `cut` removes the one
    // left from before.
    SDL_RenderSetClipRect(painter, cut);
    SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(painter, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // SDL may only have queued the triangles, and the scan below reads the pixels directly.
    SDL_RenderFlush(painter);
    // Resets each row to an empty span, which CopyInto skips.
    rows.assign(static_cast<std::size_t>(picture->h), {});
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        RowSpan& span = rows[static_cast<std::size_t>(y)];
        int covered = 0;
        for (int x = 0; x < picture->w; ++x) {
            if (!(row[x] >> 24)) continue;
            if (!covered++) span.first = x;
            span.last = x + 1;
        }
        // Covered pixels at x = 2, 3 and 6 give the span [2, 7) with 3 of 5 covered, so the row
        // isn't whole and must be copied pixel by pixel.
        span.whole = covered == span.last - span.first;
    }
    return true;
}

// Relies on Draw having ensured that the target has the picture's size and pixel format. The row
// pitches may still differ, so each surface uses its own.
void OpaqueFillCache::CopyInto(SDL_Surface& target) const {
    for (int y = 0; y < picture->h; ++y) {
        const RowSpan& span = rows[static_cast<std::size_t>(y)];
        if (span.last <= span.first) continue;
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        if (span.whole) {
            std::memcpy(to + span.first, from + span.first, static_cast<std::size_t>(span.last - span.first) * 4);
            continue;
        }
        for (int x = span.first; x < span.last; ++x)
            if (from[x] >> 24) to[x] = from[x];
    }
}

bool OpaqueFillCache::Draw(SDL_Renderer* targetRenderer, SDL_Surface& target, std::span<const SDL_Vertex> drawn,
                           std::span<const int> order, const SDL_Rect* cut) {
    // Pixels are copied as raw 32-bit values, so the target must share the picture's format and be
    // accessible without locking.
    if (target.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&target)) return false;
    if (!Repeats(target, drawn, order, cut) && !Paint(target, drawn, order, cut)) return false;
    // Earlier drawing still in the queue belongs beneath this fill; left there, it would later
    // land on top of the copied pixels.
    SDL_RenderFlush(targetRenderer);
    CopyInto(target);
    return true;
}

} // namespace Engine
