#include "engine/render/SoftwareBlit.h"
#include "engine/render/SurfacePtr.h"

#include "support/SurfacePixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 64, Height = 48;

using Engine::SurfacePtr;
constexpr auto MakeSurface = Engine::MakeArgbSurface;

// A background whose colour and alpha change everywhere, so the blend of every channel shows.
SurfacePtr MakeTarget() {
    SurfacePtr target = MakeSurface(Width, Height);
    auto* pixels = static_cast<Uint32*>(target->pixels);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels[y * target->pitch / 4 + x] =
                Uint32(128 + (x * 2 + y) % 128) << 24 | Uint32(x * 4) << 16 | Uint32(y * 5) << 8 | Uint32((x * y) % 256);
    return target;
}

// A soft disc whose colour changes across it, clear at its corners, wider than high so a
// swapped row and column shows.
SurfacePtr MakeTexture() {
    constexpr int W = 17, H = 13;
    SurfacePtr texture = MakeSurface(W, H);
    auto* pixels = static_cast<Uint32*>(texture->pixels);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float distance = std::hypot((x - 8.0f) / 8.5f, (y - 6.0f) / 6.5f);
            const auto alpha = static_cast<Uint32>(255 * std::clamp(1.2f - distance, 0.0f, 1.0f));
            pixels[y * texture->pitch / 4 + x] = alpha << 24 | Uint32(x * 15) << 16 | Uint32(y * 19) << 8 | 0x80;
        }
    return texture;
}

struct Copy {
    SDL_Rect area;
    SDL_Color tint;
};

// Overlapping copies: grown, shrunk, one pixel, and at the texture's size with a tint only.
const std::vector<Copy> Copies = {
    {{3, 2, 17, 13}, {255, 120, 40, 255}},  // same size, coloured
    {{10, 8, 17, 13}, {255, 255, 255, 90}}, // same size, translucent, over the first
    {{5, 20, 41, 27}, {255, 255, 255, 255}},
    {{30, 4, 33, 9}, {60, 200, 255, 200}},
    {{40, 30, 7, 5}, {255, 255, 255, 255}},
    {{22, 12, 1, 1}, {200, 255, 200, 255}},
    {{0, 0, 64, 48}, {255, 255, 255, 40}},
};

SurfacePtr DrawThroughSdl(const SDL_Surface& texturePixels) {
    SurfacePtr target = MakeTarget();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&texturePixels));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const Copy& copy : Copies) {
        SDL_SetTextureColorMod(texture, copy.tint.r, copy.tint.g, copy.tint.b);
        SDL_SetTextureAlphaMod(texture, copy.tint.a);
        SDL_RenderCopy(renderer, texture, nullptr, &copy.area);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

} // namespace

TEST(SoftwareBlitTest, DrawsResizedAndTintedCopiesAsSdlDoes) {
    const SurfacePtr texture = MakeTexture();
    const SurfacePtr expected = DrawThroughSdl(*texture);
    SurfacePtr actual = MakeTarget();
    Engine::SoftwareBlits blits;
    for (const Copy& copy : Copies) {
        SCOPED_TRACE(copy.area.w);
        ASSERT_TRUE(Engine::SoftwareBlits::Exact(*texture, copy.area, copy.tint));
        ASSERT_TRUE(blits.Draw(*actual, *texture, copy.area, copy.tint));
    }
    EXPECT_EQ(TestSupport::FirstDifference(actual.get(), expected.get(), 0), std::nullopt);
}

// SDL blends an untinted copy at the texture's own size by another, approximate formula.
TEST(SoftwareBlitTest, LeavesPlainCopiesAtTheTexturesSizeToSdl) {
    const SurfacePtr texture = MakeTexture();
    EXPECT_FALSE(Engine::SoftwareBlits::Exact(*texture, {4, 4, 17, 13}, {255, 255, 255, 255}));
    EXPECT_TRUE(Engine::SoftwareBlits::Exact(*texture, {4, 4, 17, 14}, {255, 255, 255, 255}));
    EXPECT_TRUE(Engine::SoftwareBlits::Exact(*texture, {4, 4, 17, 13}, {255, 255, 255, 254}));
}
