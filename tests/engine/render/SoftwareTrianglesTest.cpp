/*
 * Checks that the engine's triangle drawing gives the same pixels as SDL's software renderer. Each
 * comparison feeds the same vertices, indices, texture and clip to both, starting from equally
 * filled surfaces, and accepts no differing pixel. CanDrawSoftwareTriangle decides which triangles
 * the engine's code takes on, so it is asked about each triangle before DrawSoftwareTriangles
 * draws it. The last test covers shapes that it must turn down.
 */
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/SurfacePtr.h"

#include "support/SurfacePixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Width = 64, Height = 48;
// Opaque, with three different colour channels, so a blend that mixes up channels changes the
// result.
constexpr Uint32 Background = 0xFF204060;

using Engine::SurfacePtr;
constexpr auto MakeSurface = Engine::MakeArgbSurface;

// A soft disc whose colour changes across it, so wrong texels show.
SurfacePtr MakeTexture() {
    constexpr int Size = 16;
    SurfacePtr texture = MakeSurface(Size, Size);
    auto* pixels = static_cast<Uint32*>(texture->pixels);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The alpha falls with the distance from the centre at (7.5, 7.5). Texel (7, 7) is
            // about 0.71 away, which gives 255 * (1 - 0.088) = 232, and a corner is about 10.6
            // away, which is clamped to 0.
            const float distance = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            const auto alpha = static_cast<Uint32>(255 * std::clamp(1.0f - distance, 0.0f, 1.0f));
            // Indexing by Size instead of the pitch works because rows of 32-bit pixels need no
            // padding.
            pixels[y * Size + x] = alpha << 24 | Uint32(x * 16) << 16 | Uint32(y * 16) << 8 | 0x80;
        }
    return texture;
}

struct Quads {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Builds a square with sides of 2 * half, turned about (cx, cy). With centre (20, 20), half 12
    // and 30 degrees, the first corner (-12, -12) lands near (15.6, 3.6). Texture coordinates
    // follow the unturned corners, so the image turns with the square. A different lastCorner
    // makes the colour vary across the second triangle only.
    void Add(float cx, float cy, float half, float degrees, SDL_Color color, SDL_Color lastCorner) {
        const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
        const int first = static_cast<int>(vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const float x = corners[i][0] * half, y = corners[i][1] * half;
            vertices.push_back({{cx + x * c - y * s, cy + x * s + y * c},
                                i == 3 ? lastCorner : color,
                                {(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2}});
        }
        // Both triangles use the diagonal from corner 0 to corner 2. In a translucent quad, pixels
        // drawn twice or skipped along it would show.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }

    void AddTriangle(const SDL_Vertex (&corners)[3]) {
        for (const SDL_Vertex& corner : corners) {
            // The index is taken before the vertex is added, when the current size is the position
            // the vertex is about to get.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(corner);
        }
    }
};

SurfacePtr DrawThroughSdl(const SDL_Surface& texturePixels, const Quads& quads, const SDL_Rect& clip) {
    SurfacePtr target = MakeSurface(Width, Height);
    SDL_FillRect(target.get(), nullptr, Background);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&texturePixels));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderGeometry(renderer, texture, quads.vertices.data(), static_cast<int>(quads.vertices.size()),
                       quads.indices.data(), static_cast<int>(quads.indices.size()));
    // Queued commands must reach the target before it is returned, and the renderer has to go
    // while the surface it draws into still exists.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

TEST(SoftwareTrianglesTest, DrawsTurnedTintedTranslucentQuadsAsSdlDoes) {
    const SurfacePtr texture = MakeTexture();
    Quads quads;
    quads.Add(20, 20, 12, 30, {255, 255, 255, 255}, {255, 255, 255, 255});
    quads.Add(28, 24, 10.5f, -65, {255, 120, 40, 128}, {255, 120, 40, 128}); // over the first
    quads.Add(50.3f, 10.7f, 9, 200, {60, 200, 255, 200}, {255, 0, 0, 60});   // corner colours differ
    quads.Add(60, 44, 14, 10, {255, 255, 255, 90}, {255, 255, 255, 90});     // past the edges
    quads.Add(-3, 30, 8, 45, {200, 255, 200, 255}, {200, 255, 200, 255});
    // The first clip is the whole surface, so only the surface edges cut the quads; the second
    // cuts through them inside it.
    for (const SDL_Rect clip : {SDL_Rect{0, 0, Width, Height}, SDL_Rect{9, 7, 40, 30}}) {
        SCOPED_TRACE(clip.x);
        const SurfacePtr expected = DrawThroughSdl(*texture, quads, clip);
        SurfacePtr actual = MakeSurface(Width, Height);
        SDL_FillRect(actual.get(), nullptr, Background);
        // The check takes a pointer to three consecutive indices, hence the steps of three.
        for (std::size_t i = 0; i < quads.indices.size(); i += 3)
            ASSERT_TRUE(Engine::CanDrawSoftwareTriangle(quads.vertices, &quads.indices[i], *texture));
        Engine::DrawSoftwareTriangles(*actual, clip, *texture, quads.vertices, quads.indices);
        EXPECT_EQ(TestSupport::FirstDifference(actual.get(), expected.get(), 0), std::nullopt);
    }
}

// Many overlapping triangles of every shape and winding, slivers and ones past the edges
// included, so each rule of the row runs and texel walks is crossed somewhere.
TEST(SoftwareTrianglesTest, DrawsRandomTrianglesAsSdlDoes) {
    const SurfacePtr texture = MakeTexture();
    // A fixed seed repeats the same triangles on each run. The standard fixes the output of
    // mt19937 but not that of the distributions, so another standard library may produce a
    // different set.
    std::mt19937 random(7);
    auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto color = [&] {
        auto channel = [&] { return static_cast<Uint8>(std::uniform_int_distribution<int>(0, 255)(random)); };
        // Braced initialisers are evaluated from left to right, so the channels always take their
        // random numbers in the same order.
        return SDL_Color{channel(), channel(), channel(), channel()};
    };
    Quads triangles;
    // Counts indices, three for each of 400 triangles. Refused triangles are not added, so the
    // loop draws new ones until 400 have been accepted.
    while (triangles.indices.size() < 3 * 400) {
        const SDL_Color shared = color();
        // About three triangles in ten get a separate colour at each corner; the others are a
        // single colour throughout.
        const bool corners = between(0, 1) < 0.3f;
        SDL_Vertex v[3];
        for (SDL_Vertex& corner : v)
            corner = {{between(-12, Width + 12), between(-12, Height + 12)}, corners ? color() : shared,
                      {between(0, 1), between(0, 1)}};
        // About one triangle in five has its third corner moved to within 1 of the midpoint of the
        // other two, on each axis.
        if (between(0, 1) < 0.2f) // a sliver: the third corner near the line through the others
            v[2].position = {(v[0].position.x + v[1].position.x) / 2 + between(-1, 1),
                             (v[0].position.y + v[1].position.y) / 2 + between(-1, 1)};
        // A holder for a single triangle, so it can be tested on its own before it joins the
        // others.
        Quads one;
        one.AddTriangle(v);
        if (Engine::CanDrawSoftwareTriangle(one.vertices, one.indices.data(), *texture)) triangles.AddTriangle(v);
    }
    // Covers columns 5 to 59 and rows 3 to 42, which leaves a border on all four sides where
    // nothing may be drawn.
    const SDL_Rect clip{5, 3, Width - 9, Height - 8};
    const SurfacePtr expected = DrawThroughSdl(*texture, triangles, clip);
    SurfacePtr actual = MakeSurface(Width, Height);
    SDL_FillRect(actual.get(), nullptr, Background);
    Engine::DrawSoftwareTriangles(*actual, clip, *texture, triangles.vertices, triangles.indices);
    EXPECT_EQ(TestSupport::FirstDifference(actual.get(), expected.get(), 0), std::nullopt);
}

TEST(SoftwareTrianglesTest, LeavesUprightRectanglesHugeTrianglesAndWrappedCoordinatesToSdl) {
    const SurfacePtr texture = MakeTexture();
    Quads quads;
    quads.Add(20, 20, 8, 0, {255, 255, 255, 255}, {255, 255, 255, 255});
    quads.Add(20, 20, 100000, 30, {255, 255, 255, 255}, {255, 255, 255, 255});
    quads.Add(20, 20, 8, 30, {255, 255, 255, 255}, {255, 255, 255, 255});
    // The fourth vertex from the end is the first corner of the third quad and belongs to both its
    // triangles. At 1.5 its coordinate lies outside the 0 to 1 range of the texture.
    quads.vertices[quads.vertices.size() - 4].tex_coord.x = 1.5f;
    // Each quad has six indices, so this asks about the first triangle of each one, and i / 6
    // names the quad in a failure message.
    for (std::size_t i = 0; i < quads.indices.size(); i += 6)
        EXPECT_FALSE(Engine::CanDrawSoftwareTriangle(quads.vertices, &quads.indices[i], *texture)) << i / 6;
}

} // namespace
