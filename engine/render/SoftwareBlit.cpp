/*
 * Copies a scaled, tinted texture into a surface by looking up, for each output pixel, the texel
 * SDL would sample. SamplesFor learns those positions by having SDL scale a picture whose colours
 * encode their own coordinates, and keeps the result per pair of sizes. Draw then blends row by
 * row through the two tables, so only the first copy at a given pair of sizes pays for the
 * calibration.
 */
#include "engine/render/SoftwareBlit.h"

#include "engine/render/SoftwareBlend.h"
#include "engine/render/SurfacePtr.h"

namespace Engine {
namespace {

// Texel positions are written into the calibration picture's colour, 12 bits each.
constexpr int MaxSide = 4096;

bool Opaque(SDL_Color tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

} // namespace

// Draw does not repeat this test, so a caller that needs SDL's exact pixels has to ask here first.
bool SoftwareBlits::Exact(const SDL_Surface& texture, const SDL_Rect& area, SDL_Color tint) {
    return !Opaque(tint) || texture.w != area.w || texture.h != area.h;
}

const SoftwareBlits::Samples* SoftwareBlits::SamplesFor(int textureWidth, int textureHeight, int width, int height) {
    const auto key = std::make_tuple(textureWidth, textureHeight, width, height);
    if (const auto found = samples.find(key); found != samples.end()) return &found->second;
    // A position up to 4095 just fits in 12 bits; a larger side would spill into the neighbouring
    // field.
    if (textureWidth > MaxSide || textureHeight > MaxSide || width > MaxSide || height > MaxSide) return nullptr;
    // Each texel holds its own position and is opaque, so the blended copy keeps it as it is.
    const SurfacePtr positions = MakeArgbSurface(textureWidth, textureHeight);
    const SurfacePtr sampled = MakeArgbSurface(width, height);
    if (!positions || !sampled) return nullptr;
    for (int y = 0; y < textureHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(positions->pixels) + y * positions->pitch);
        // Column 5 of row 3 becomes 0xFF003005, read back below as 0x005 and, shifted by 12 and
        // masked free of alpha, 0x003.
        for (int x = 0; x < textureWidth; ++x) row[x] = 0xFF000000u | static_cast<Uint32>(y) << 12 | static_cast<Uint32>(x);
    }
    SDL_SetSurfaceBlendMode(positions.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect whole{0, 0, width, height};
    if (SDL_BlitScaled(positions.get(), nullptr, sampled.get(), &whole) != 0) return nullptr;
    Samples found;
    const auto* pixels = static_cast<const Uint32*>(sampled->pixels);
    const int pitch = sampled->pitch / 4;
    // One row and one column are enough, because an upright copy picks its texel column from x
    // alone and its row from y alone.
    for (int x = 0; x < width; ++x) found.columns.push_back(static_cast<int>(pixels[x] & 0xFFF));
    for (int y = 0; y < height; ++y) found.rows.push_back(static_cast<int>(pixels[y * pitch] >> 12 & 0xFFF));
    // Map entries do not move when others are added, so the returned pointer outlasts later calls.
    return &samples.emplace(key, std::move(found)).first->second;
}

bool SoftwareBlits::Draw(SDL_Surface& target, const SDL_Surface& texture, const SDL_Rect& area, SDL_Color tint) {
    // Every refusal comes before the first pixel is written, so after false the caller can draw
    // the whole picture another way.
    if (target.format->format != SDL_PIXELFORMAT_ARGB8888 || texture.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(&target) || area.w <= 0 || area.h <= 0 || texture.w <= 0 || texture.h <= 0)
        return false;
    const Samples* sampling = SamplesFor(texture.w, texture.h, area.w, area.h);
    if (!sampling) return false;
    const SoftwareBlend::Tint blendTint = SoftwareBlend::MakeTint(tint);
    const auto* texels = static_cast<const Uint8*>(texture.pixels);
    for (int y = 0; y < area.h; ++y) {
        const auto* source = reinterpret_cast<const Uint32*>(texels + sampling->rows[static_cast<std::size_t>(y)] * texture.pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + (area.y + y) * target.pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const Uint32 texel = source[sampling->columns[static_cast<std::size_t>(x)]];
            // A texel whose alpha is 0 leaves the pixel as the blend would.
            if (texel >> 24) out[x] = SoftwareBlend::Blend(texel, blendTint, out[x]);
        }
    }
    return true;
}

} // namespace Engine
