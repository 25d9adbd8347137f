/*
 * Draws small scenes on a headless renderer and reads the resulting pixels back. Single-frame
 * tests go through DrawOnBlack, which draws and keeps one frame and returns the renderer, so that
 * its last frame and its texture cache can be examined; tests about caching across frames call
 * BeginFrame and EndFrame themselves. Pixels are probed just inside and just outside an edge, or
 * the bounds of everything that is not black are measured. The final test compares each frame with
 * one drawn by SDL directly. Files that tests write go to one temporary directory.
 */
#include "engine/render/Renderer.h"

#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <vector>

using Engine::Color;
using Engine::Rect;
using Engine::Renderer;
using Engine::TextAnchor;
using TestSupport::Pixel;
using TestSupport::PixelAt;

namespace {

const std::string DataDir = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/";
constexpr Pixel Black{0, 0, 0, 255};

// The size must be positive, because CreateHeadless returns null for an empty surface and the
// result is used unchecked. Keeping the last frame is switched on before the frame begins, so that
// LastFrame has something to return. Callers hold on to the renderer for as long as they read that
// surface.
std::unique_ptr<Renderer> DrawOnBlack(int width, int height, const std::function<void(Renderer&)>& draw) {
    auto renderer = Renderer::CreateHeadless(width, height);
    renderer->SetKeepLastFrame(true);
    renderer->BeginFrame(Color::Black());
    draw(*renderer);
    renderer->EndFrame();
    return renderer;
}

// A new Sprite is built from the path on each call, so any reuse between draws has to come from
// the renderer's own cache and not from the sprite object.
void DrawFile(Renderer& r, const std::string& path, const Rect& destination, Color tint) {
    r.DrawSprite(Engine::Sprite(path), destination, {}, 0, tint);
}

// In one directory for the test program, removed when it ends.
std::filesystem::path TempPath(const std::string& name) {
    // Created on the first call. Tests share the directory, so two tests that use the same file
    // name would overwrite each other's file.
    static const TestSupport::TemporaryDirectory directory;
    return directory.Path() / name;
}

TEST(RendererTest, FillsRectanglesWithEdgesRoundedAndAlphaBlended) {
    auto r = DrawOnBlack(20, 10, [](Renderer& r) {
        // The edges are rounded, not the size: 2.4 + 3.2 = 5.6 rounds to 6 and 1.6 + 2.0 = 3.6
        // rounds to 4, and the far edge is exclusive. In the last rectangle 16 and 16.2 both round
        // to 16, which leaves no column.
        r.FillRect(Rect(2.4f, 1.6f, 3.2f, 2.0f), Color(1, 0, 0)); // edges 2..5.6 -> columns 2-5, rows 2-3
        r.FillRect(Rect(10, 0, 5, 5), Color(0, 1, 0, 0.5f));
        r.FillRect(Rect(16, 0, 0.2f, 5), Color::White()); // rounds to nothing
    });
    const SDL_Surface* frame = r->LastFrame();
    EXPECT_EQ(PixelAt(frame, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 5, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 6, 3), Black);
    EXPECT_EQ(PixelAt(frame, 2, 1), Black);
    EXPECT_EQ(PixelAt(frame, 2, 4), Black);
    // Half of 255 is 127.5, so both 127 and 128 are accepted.
    EXPECT_NEAR(PixelAt(frame, 12, 2).g, 128, 1);
    EXPECT_EQ(PixelAt(frame, 16, 2), Black);
}

TEST(RendererTest, RefusesAnEmptyHeadlessSurface) {
    TestSupport::LogCapture log;
    // An empty size is reported by a null result and a logged error, not by an exception.
    EXPECT_EQ(Renderer::CreateHeadless(0, 10), nullptr);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "0 by 10"));
}

TEST(RendererTest, DrawsAPngStretchedAndTinted) {
    auto png = TempPath("white-green.png");
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // One opaque white pixel and one opaque green pixel. The image has a single row, so the pitch
    // plays no part in the indexing.
    static_cast<Uint32*>(source->pixels)[0] = 0xFFFFFFFF;
    static_cast<Uint32*>(source->pixels)[1] = 0xFF00FF00;
    ASSERT_EQ(IMG_SavePNG(source, png.c_str()), 0);
    SDL_FreeSurface(source);

    // Each source pixel is stretched over four columns. The tint multiplies the channels: white
    // becomes (255, 128, 0), and green becomes (0, 128, 0) because its red was already 0.
    auto r = DrawOnBlack(8, 4, [&](Renderer& r) { DrawFile(r, png.string(), Rect(0, 0, 8, 4), Color(1, 0.5f, 0)); });
    EXPECT_EQ(PixelAt(r->LastFrame(), 1, 1), (Pixel{255, 128, 0, 255}));
    EXPECT_EQ(PixelAt(r->LastFrame(), 6, 2), (Pixel{0, 128, 0, 255}));
}

TEST(RendererTest, RasterisesAnSvgAtEachSizeDrawn) {
    const std::string svg = DataDir + "halves.svg";
    auto r = DrawOnBlack(40, 20, [&](Renderer& r) {
        DrawFile(r, svg, Rect(0, 0, 10, 10), Color::White());
        DrawFile(r, svg, Rect(20, 0, 20, 20), Color::White());
        DrawFile(r, svg, Rect(20, 0, 20, 20), Color::White());
    });
    // Three draws in two sizes leave two textures: the second 20 x 20 draw reuses the first.
    EXPECT_EQ(r->Textures().Count(), 2u);
    const SDL_Surface* frame = r->LastFrame();
    // The left half is red and the right half blue at both sizes. The points stay clear of the
    // dividing line, and (12, 5) lies in the gap between the two images.
    for (auto [x, y, expected] : {std::tuple{1, 1, Pixel{255, 0, 0, 255}}, {8, 8, Pixel{0, 0, 255, 255}},
                                  {21, 18, Pixel{255, 0, 0, 255}}, {38, 1, Pixel{0, 0, 255, 255}},
                                  {12, 5, Black}})
        EXPECT_EQ(PixelAt(frame, x, y), expected) << "at " << x << ", " << y;
}

TEST(RendererTest, AMissingImageIsReportedOnceAndDrawsNothing) {
    TestSupport::LogCapture log;
    auto r = DrawOnBlack(10, 10, [](Renderer& r) {
        // The height differs on each pass (10, 11, 12), so three sizes of the same missing file
        // are requested. The warning must still appear once for the path, not once for each size.
        for (int i = 0; i < 3; ++i) DrawFile(r, DataDir + "no-such.svg", Rect(0, 0, 10, 10 + i), Color::White());
        DrawFile(r, DataDir + "no-such.png", Rect(0, 0, 10, 10), Color::White());
    });
    // One line for the SVG and one for the PNG.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "no-such.svg"));
    EXPECT_EQ(TestSupport::InkBounds(r->LastFrame(), Black).w, 0);
}

// Where the ink of a text lands in a 200 x 100 box at (0, 0) on a 200 x 100 frame.
struct AlignmentCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 top, 1 middle, 2 bottom
};

TEST(RendererTest, PlacesTextInItsBoxByAlignment) {
    for (auto c : {AlignmentCase{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1},
                   {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0}, {TextAnchor::LowerLeft, 0, 2}}) {
        auto r = DrawOnBlack(200, 100, [&](Renderer& r) {
            r.DrawText("Hi", Engine::TextStyle{20, Color::White(), c.anchor}, Rect(0, 0, 200, 100));
        });
        SDL_Rect ink = TestSupport::InkBounds(r->LastFrame(), Black);
        // Checked first, because the empty bounds of a frame without ink could otherwise pass as
        // text placed at the upper left.
        ASSERT_GT(ink.w, 0) << "anchor " << static_cast<int>(c.anchor);
        const int centreX = ink.x + ink.w / 2, centreY = ink.y + ink.h / 2;
        // Integer division turns the centre into a third of the frame: x = 10 gives 30 / 200 = 0,
        // x = 100 gives 300 / 200 = 1 and x = 190 gives 570 / 200 = 2.
        EXPECT_EQ(centreX * 3 / 200, c.column) << "anchor " << static_cast<int>(c.anchor) << ", ink x " << ink.x;
        EXPECT_EQ(centreY * 3 / 100, c.row) << "anchor " << static_cast<int>(c.anchor) << ", ink y " << ink.y;
    }
}

TEST(RendererTest, WrapsTextAtTheBoxWidthAndDrawsNothingForEmptyText) {
    auto r = DrawOnBlack(200, 200, [](Renderer& r) {
        r.DrawText("one two three four", Engine::TextStyle{20, Color::White(), TextAnchor::UpperLeft},
                   Rect(0, 0, 60, 200));
        // The box starts at x = 100, so any ink from the empty text would push the right edge past
        // 60 and fail the width check below.
        r.DrawText("", Engine::TextStyle{20, Color::White(), TextAnchor::UpperLeft}, Rect(100, 0, 60, 200));
    });
    SDL_Rect ink = TestSupport::InkBounds(r->LastFrame(), Black);
    EXPECT_LE(ink.x + ink.w, 60);
    EXPECT_GT(ink.h, 60); // several lines of 20 pixels
}

TEST(RendererTest, SavesTheLastFrameAsPng) {
    TestSupport::LogCapture log;
    // No frame has been drawn on this renderer, so there is nothing to save; the call returns
    // false and logs why.
    auto fresh = Renderer::CreateHeadless(4, 4);
    EXPECT_FALSE(fresh->SaveLastFrame(TempPath("none.png").string()));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "no frame was drawn"));

    // The three channels differ (51, 102, 153), so a swapped channel order in the written file
    // would show.
    auto r = DrawOnBlack(6, 3, [](Renderer& r) { r.FillRect(Rect(0, 0, 3, 3), Color(0.2f, 0.4f, 0.6f)); });
    auto path = TempPath("frame.png");
    ASSERT_TRUE(r->SaveLastFrame(path.string()));
    SDL_Surface* written = IMG_Load(path.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(TestSupport::FirstDifference(written, r->LastFrame(), 0), std::nullopt);
    SDL_FreeSurface(written);

    // Nothing creates the directory "x" or the one below it, so the file cannot be opened for
    // writing.
    EXPECT_FALSE(r->SaveLastFrame((TempPath("x") / "missing-dir" / "frame.png").string()));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Cannot write the screenshot"));
}

// A 40 x 10 bar turned a quarter about its centre stands 10 wide and 40 tall.
TEST(RendererTest, DrawsSpritesTurnedAboutTheirPivot) {
    auto r = DrawOnBlack(60, 60, [](Renderer& r) {
        // The bar covers x 10 to 50 and y 25 to 35, so its centre is (30, 30). After a quarter
        // turn it covers x 25 to 35 and y 10 to 50; the checks allow one pixel for how the turned
        // edges are rasterised.
        r.DrawSprite(r.Textures().White(), Rect(10, 25, 40, 10), {0.5f, 0.5f}, 90, Color(1, 0, 0));
    });
    SDL_Rect ink = TestSupport::InkBounds(r->LastFrame(), Black);
    EXPECT_NEAR(ink.x, 25, 1);
    EXPECT_NEAR(ink.w, 10, 1);
    EXPECT_NEAR(ink.y, 10, 1);
    EXPECT_NEAR(ink.h, 40, 1);
}

TEST(RendererTest, TurnsTextWithItsBox) {
    const Engine::TextStyle style{20, Color::White(), TextAnchor::MiddleCenter};
    for (float angle : {0.0f, 90.0f}) {
        auto r = DrawOnBlack(200, 200, [&](Renderer& r) {
            // The box is centred on (100, 100), so the line still fits the 200 x 200 frame after a
            // quarter turn. Only the proportions of the ink are compared, which keeps the test
            // independent of exact glyph sizes.
            r.DrawText("wide line of text", style, Rect(0, 80, 200, 40), {0.5f, 0.5f}, angle);
        });
        SDL_Rect ink = TestSupport::InkBounds(r->LastFrame(), Black);
        ASSERT_GT(ink.w, 0);
        if (angle == 0) EXPECT_GT(ink.w, 2 * ink.h);
        else EXPECT_GT(ink.h, 2 * ink.w);
    }
}

TEST(RendererTest, NestedClipsCutToTheirOverlapAndAnEmptyCutDrawsNothing) {
    auto r = DrawOnBlack(20, 20, [](Renderer& r) {
        r.PushClip(Rect(0, 0, 10, 20));
        r.PushClip(Rect(5, 0, 10, 10)); // overlap: columns 5-9, rows 0-9
        r.FillRect(Rect(0, 0, 20, 20), Color(1, 0, 0));
        // An empty overlap must still count as a clip and hide the green fill. If it were treated
        // as no clip, green would cover the frame; if it were not recorded, the three pops would
        // no longer match the pushes.
        r.PushClip(Rect(15, 15, 5, 5)); // outside the overlap
        r.FillRect(Rect(0, 0, 20, 20), Color(0, 1, 0));
        r.PopClip();
        r.PopClip();
        r.PopClip();
        r.FillRect(Rect(19, 19, 1, 1), Color(0, 0, 1)); // no clip left
    });
    const SDL_Surface* frame = r->LastFrame();
    // These bounds take in the blue pixel at (19, 19) too, so only the left edge says anything
    // about the red area.
    SDL_Rect red = TestSupport::InkBounds(frame, Black);
    EXPECT_EQ(PixelAt(frame, 5, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 9, 9), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 4, 5), Black);
    EXPECT_EQ(PixelAt(frame, 10, 5), Black);
    EXPECT_EQ(PixelAt(frame, 5, 10), Black);
    EXPECT_EQ(PixelAt(frame, 19, 19), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(red.x, 5);
}

TEST(RendererTest, DrawsTriangleGeometryAndRefusesIndicesOutsideTheVertices) {
    TestSupport::LogCapture log;
    const Engine::Vertex square[] = {{{0, 0}, Color(0, 1, 0), {}},
                                     {{10, 0}, Color(0, 1, 0), {}},
                                     {{10, 10}, Color(0, 1, 0), {}},
                                     {{0, 10}, Color(0, 1, 0), {}}};
    // Two triangles that share the diagonal from corner 0 to corner 2 and together fill the
    // square.
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    const int outside[] = {0, 1, 7};
    auto r = DrawOnBlack(20, 20, [&](Renderer& r) {
        r.DrawGeometry({}, square, triangles);
        // With four vertices the valid indices are 0 to 3. Index 7 gets the call refused with a
        // logged error, while the square from the call before it stays.
        r.DrawGeometry({}, square, outside);
    });
    SDL_Rect ink = TestSupport::InkBounds(r->LastFrame(), Black);
    EXPECT_EQ(ink.x, 0);
    EXPECT_EQ(ink.w, 10);
    EXPECT_EQ(ink.h, 10);
    EXPECT_EQ(PixelAt(r->LastFrame(), 5, 5), (Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "vertex index 7 of 4"));
}

TEST(RendererTest, OpaqueGeometryCoversAndTranslucentGeometryAndLaterFillsStillBlend) {
    // The right angle is at (x, 0) and the long side runs from (x + 10, 0) to (x, 10). For x = 0,
    // pixel (2, 2) is therefore inside, and (9, 9) is outside and keeps the blue behind it.
    auto triangle = [](float x, Color color) {
        return std::vector<Engine::Vertex>{{{x, 0}, color, {}}, {{x + 10, 0}, color, {}}, {{x, 10}, color, {}}};
    };
    const int indices[] = {0, 1, 2};
    auto r = DrawOnBlack(40, 10, [&](Renderer& r) {
        r.FillRect(Rect(0, 0, 40, 10), Color(0, 0, 1));
        r.DrawGeometry({}, triangle(0, Color(1, 0, 0)), indices);
        // Half red over blue leaves about 128 red and 127 blue. A result of pure red would mean
        // that the opaque drawing just before had left blending switched off.
        r.DrawGeometry({}, triangle(10, Color(1, 0, 0, 0.5f)), indices);
        r.FillRect(Rect(20, 0, 10, 10), Color(0, 1, 0, 0.5f));
    });
    const SDL_Surface* frame = r->LastFrame();
    EXPECT_EQ(PixelAt(frame, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 9, 9), (Pixel{0, 0, 255, 255}));
    const Pixel half = PixelAt(frame, 12, 2);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.b, 127, 1);
    // The fill comes after the geometry and must blend too: half green over blue, with the frame
    // itself staying opaque.
    const Pixel fill = PixelAt(frame, 25, 5);
    EXPECT_NEAR(fill.g, 128, 1);
    EXPECT_NEAR(fill.b, 127, 1);
    EXPECT_EQ(fill.a, 255);
}

TEST(RendererTest, TextsAreMadeOncePerTextAndStyleAndDroppedWhenNoLongerDrawn) {
    auto r = Renderer::CreateHeadless(100, 50);
    const Engine::TextStyle style{20, Color::White(), TextAnchor::UpperLeft};
    // Six draws of white text and three of red share one entry for each style, so three frames
    // leave two entries.
    for (int frame = 0; frame < 3; ++frame) {
        r->BeginFrame(Color::Black());
        r->DrawText("score", style, Rect(0, 0, 100, 50));
        r->DrawText("score", style, Rect(0, 0, 100, 50));
        r->DrawText("score", Engine::TextStyle{20, Color(1, 0, 0), TextAnchor::UpperLeft}, Rect(0, 0, 100, 50));
        r->EndFrame();
    }
    EXPECT_EQ(r->Texts().Count(), 2u);
    // Runs EvictAfterFrames + 1 frames in which the red text is absent. The white text is drawn in
    // each of them and so keeps its entry.
    for (int frame = 0; frame <= Engine::TextCache::EvictAfterFrames; ++frame) {
        r->BeginFrame(Color::Black());
        r->DrawText("score", style, Rect(0, 0, 100, 50));
        r->EndFrame();
    }
    EXPECT_EQ(r->Texts().Count(), 1u);
}

TEST(RendererTest, ATextureBecomesASpriteThatIsUploadedOnce) {
    Engine::Texture2D pixels(2, 1);
    pixels.SetPixel32(0, 0, {255, 0, 0, 255});
    pixels.SetPixel32(1, 0, {0, 0, 255, 255});
    // The sprite takes its own copy of the pixels, so changing the texture afterwards does not
    // reach it.
    auto sprite = Engine::Sprite::FromTexture(pixels, "downloaded");
    pixels.SetPixel32(0, 0, {0, 255, 0, 255}); // after the copy: not seen
    auto r = DrawOnBlack(8, 4, [&](Renderer& r) {
        r.DrawSprite(*sprite, Rect(0, 0, 8, 4), {}, 0, Color::White());
        // A second size needs no second upload, unlike an SVG. This copy covers columns 0-3 and
        // rows 0-1, so pixel (1, 1) comes from its red half and (6, 3) from the blue half of the
        // larger copy.
        r.DrawSprite(*sprite, Rect(0, 0, 4, 2), {}, 0, Color::White());
    });
    EXPECT_EQ(r->Textures().Count(), 1u);
    EXPECT_EQ(PixelAt(r->LastFrame(), 6, 3), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(r->LastFrame(), 1, 1), (Pixel{255, 0, 0, 255}));
}

} // namespace

namespace {

// Opaque vertex-coloured triangles over most of the surface (a background) are kept as SDL
// drew them and copied while they repeat: every frame must still be what SDL itself draws,
// whether the triangles repeat, change colour, move or are clipped.
TEST(RendererTest, ABackgroundOfOpaqueTrianglesIsDrawnAsSdlDrawsItFrameAfterFrame) {
    constexpr int Width = 60, Height = 90;
    struct Frame {
        const char* name;
        Color top, bottom;
        float shift;
        bool clipped;
    };
    // The order matters, since each frame is judged against what the one before it may have left
    // behind: identical triangles, then other colours, then other positions, then the same
    // triangles under a clip.
    const Frame frames[] = {{"first", Color(1, 0, 0), Color(0, 0, 1), 0, false},
                            {"repeated", Color(1, 0, 0), Color(0, 0, 1), 0, false},
                            {"new colours", Color(0, 1, 0), Color(1, 1, 1), 0, false},
                            {"moved", Color(0, 1, 0), Color(1, 1, 1), 7.5f, false},
                            {"clipped", Color(0, 1, 0), Color(1, 1, 1), 7.5f, true}};
    // One renderer serves all the frames; a new one for each would have nothing kept to reuse.
    auto renderer = Renderer::CreateHeadless(Width, Height);
    renderer->SetKeepLastFrame(true);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    const SDL_Rect clip{10, 20, 30, 40};
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        // A band over the whole surface and beyond, with a middle row, as a palette strip is.
        const std::vector<Engine::Vertex> band = {
            {{-5, -5 + frame.shift}, frame.top, {}},         {{Width + 5.0f, -5 + frame.shift}, frame.top, {}},
            {{-5, 40 + frame.shift}, frame.bottom, {}},      {{Width + 5.0f, 40 + frame.shift}, frame.bottom, {}},
            {{-5, Height + 5.0f}, frame.top, {}},            {{Width + 5.0f, Height + 5.0f}, frame.top, {}}};
        // The vertices form three rows of two, and each pair of neighbouring rows is filled by two
        // triangles. The shift moves the top and middle rows, while the bottom row stays in place.
        const std::vector<int> triangles = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
        renderer->BeginFrame(Color::Black());
        if (frame.clipped) renderer->PushClip(Rect(10, 20, 30, 40));
        renderer->DrawGeometry({}, band, triangles);
        renderer->EndFrame();

        // The colours in use have only 0 and 1 as channels, so the cast gives exactly 0 or 255 and
        // adds no rounding difference of its own.
        std::vector<SDL_Vertex> vertices;
        for (const auto& v : band)
            vertices.push_back({{v.position.x, v.position.y},
                                {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
                                 static_cast<Uint8>(v.color.b * 255), 255},
                                {}});
        // The clip of the previous pass is lifted for the clear and the new one set afterwards, so
        // only the triangles are cut, as with PushClip after BeginFrame.
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderSetClipRect(sdl, frame.clipped ? &clip : nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), triangles.data(),
                           static_cast<int>(triangles.size()));
        // SDL queues render commands. Without the flush the surface could be compared before the
        // triangles have reached it.
        SDL_RenderFlush(sdl);
        EXPECT_EQ(TestSupport::FirstDifference(renderer->LastFrame(), expected, 0), std::nullopt);
    }
    // The software renderer draws into this surface, so it is destroyed before the surface is
    // freed.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}

} // namespace
