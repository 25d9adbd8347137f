/*
 * Checks that a texture survives being encoded and loaded again, exactly as PNG and within a
 * tolerance as JPEG, and that unusable bytes, sizes and positions are refused. The tests fill
 * textures through SetPixel32 and read them back through GetPixel32, with y = 0 as the bottom row.
 * The PNG test also decodes the bytes with SDL_image, which shows the row order in the file
 * independently of LoadImage.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Exceptions.h"
#include "support/SurfacePixels.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::TextureFormat;

// A 3 x 2 texture whose pixels all differ, alpha included.
Texture2D Sample() {
    Texture2D texture(3, 2);
    // Pixel (2, 1) gets red 80, green 100, blue 200 and alpha 255 - 150 = 105, so swapped axes or
    // lost alpha would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture.SetPixel32(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 200,
                                      static_cast<std::uint8_t>(255 - 50 * (x + y))});
    return texture;
}

TEST(Texture2DTest, PngKeepsEveryPixelWithTheBottomRowAtYZero) {
    const Texture2D source = Sample();
    const std::string png = source.EncodeToPNG();

    // Starts at another size, so the checks below prove that loading resizes the texture.
    Texture2D loaded(2, 2, TextureFormat::ARGB32);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Height(), 2);
    EXPECT_EQ(loaded.Format(), TextureFormat::ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(loaded.GetPixel32(x, y), source.GetPixel32(x, y)) << x << "," << y;

    // The file's first row is the texture's top row.
    SDL_Surface* file = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(file, nullptr);
    const Color32 topLeft = source.GetPixel32(0, 1);
    EXPECT_EQ(TestSupport::PixelAt(file, 0, 0), (TestSupport::Pixel{topLeft.r, topLeft.g, topLeft.b, topLeft.a}));
    SDL_FreeSurface(file);
}

TEST(Texture2DTest, JpegLoadsAsOpaqueRgb) {
    Texture2D source(8, 8, TextureFormat::RGB24);
    // The alpha of 10 is dropped by RGB24, which reads back 255. One flat colour keeps the JPEG
    // loss within the tolerance of 6.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) source.SetPixel32(x, y, {200, 40, 90, 10});
    EXPECT_EQ(source.GetPixel32(0, 0).a, 255);

    Texture2D loaded(2, 2, TextureFormat::ARGB32);
    ASSERT_TRUE(loaded.LoadImage(source.EncodeToJPG()));
    EXPECT_EQ(loaded.Format(), TextureFormat::RGB24);
    ASSERT_EQ(loaded.Width(), 8);
    const Color32 pixel = loaded.GetPixel32(3, 4);
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_NEAR(pixel.b, 90, 6);
    EXPECT_EQ(pixel.a, 255);
}

TEST(Texture2DTest, BytesThatAreNoPngOrJpegLeaveTheTextureAsItWas) {
    const std::string bmpHeader = "BM\x46\0\0\0\0\0\0\0\x36\0\0\0";
    for (const std::string& bytes : {std::string(), std::string("not an image"), bmpHeader,
                                     Sample().EncodeToPNG().substr(0, 40)}) {
        Texture2D texture(2, 2, TextureFormat::ARGB32);
        texture.SetPixel32(1, 1, {1, 2, 3, 4});
        EXPECT_FALSE(texture.LoadImage(bytes)) << bytes.size();
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
    }
}

TEST(Texture2DTest, SizesAndPixelPositionsAreChecked) {
    EXPECT_THROW(Texture2D(0, 4), Engine::ArgumentOutOfRangeException);
    // Columns run from 0 to 1 and rows from 0 to 2, so (1, 2) is the last valid pixel.
    Texture2D texture(2, 3);
    EXPECT_THROW(texture.GetPixel32(2, 0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(texture.SetPixel32(0, -1, {}), Engine::IndexOutOfRangeException);
    EXPECT_NO_THROW(texture.GetPixel32(1, 2));
}

} // namespace
