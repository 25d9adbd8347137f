/*
 * Exercises texture, sprite, image and terrain helpers on tiny objects built in memory, whose
 * results can be worked out by hand. Numbered gives pixels that reveal where they were read from,
 * and Filled gives even areas where blending or stray writes stand out. Beside pixel values, the
 * tests follow upload counts, since changing pixels and uploading them are separate steps. Refused
 * input must raise an exception, and for the overlay also leave both textures without an upload.
 */
#include "core/kestro/extensions/ImageExtensions.h"
#include "core/kestro/extensions/TerrainExtensions.h"
#include "core/textures/SpriteColorPicker.h"
#include "core/textures/TextureCombine.h"
#include "core/textures/TextureScale.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <gtest/gtest.h>

namespace {
using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;
using TextureActions::TextureCombine;
using TextureActions::TextureScale;

// Each pixel tells its coordinates: red = x, green = y.
Texture2D Numbered(int width, int height) {
    // Coordinates are stored in bytes, so they are unique only for sides up to 256.
    Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    return texture;
}

Texture2D Filled(int width, int height, Color colour) {
    Texture2D texture(width, height);
    texture.SetPixels(std::vector<Color>(static_cast<std::size_t>(width * height), colour));
    return texture;
}

TEST(TexturePixels, ReadsClampToTheEdgeAndBilinearSamplesSitAtPixelCentres) {
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, {0, 0, 0, 1});
    texture.SetPixel(1, 0, {1, 1, 1, 1});
    // Reads clamp each axis on its own: x = -5 becomes 0, and y = 3 becomes 0 in this texture of
    // height 1.
    EXPECT_EQ(texture.GetPixel(-5, 3), (Color{0, 0, 0, 1}));
    EXPECT_EQ(texture.GetPixel(9, 0), (Color{1, 1, 1, 1}));
    // With width 2 the centre of pixel x lies at (x + 0.5) / 2, so 0.25 and 0.75 return pure
    // pixels and 0.5 mixes both equally.
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.25f, 0.5f).r, 0);   // centre of pixel 0
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f); // between the two
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.75f, 0.5f).r, 1);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(-3, 7).r, 0);
    // Writes do not clamp as reads do. Block access is strict as well: a block 2 wide starting at
    // x = 1 leaves the texture, and a block of 2 pixels needs 2 colours.
    EXPECT_THROW(texture.SetPixel(2, 0, {}), Engine::IndexOutOfRangeException);
    EXPECT_THROW(texture.GetPixels(1, 0, 2, 1), Engine::ArgumentException);
    EXPECT_THROW(texture.SetPixels(0, 0, 2, 1, {Color{}}), Engine::ArgumentException);
}

TEST(TextureScale, PointScalingPicksEveryOtherPixelAndBothUploadInTheSourceFormat) {
    const Texture2D source = Numbered(4, 4);
    // Going from 4 to 2 makes the step 2, so target pixel (1, 1) comes from source pixel (2, 2),
    // with no averaging.
    const Texture2D half = TextureScale::ScalePoint(source, 2, 2);
    EXPECT_EQ(half.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(half.GetPixel32(1, 0), (Color32{2, 0, 0, 255}));
    EXPECT_EQ(half.GetPixel32(0, 1), (Color32{0, 2, 0, 255}));
    EXPECT_EQ(half.GetPixel32(1, 1), (Color32{2, 2, 0, 255}));
    EXPECT_EQ(half.FilterMode(), Engine::FilterMode::Point);
    EXPECT_EQ(half.UploadCount(), 1);

    // An evenly coloured source must stay even at any size, so the test needs no interpolation
    // weights. Green 0.5 is 127.5 in bytes and is rounded to 128.
    const Texture2D smooth = TextureScale::ScaleBilinear(Filled(3, 3, {1, 0.5f, 0, 1}), 5, 2);
    EXPECT_EQ(smooth.Width(), 5);
    EXPECT_EQ(smooth.GetPixel32(4, 1), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(smooth.FilterMode(), Engine::FilterMode::Bilinear);
    EXPECT_EQ(smooth.UploadCount(), 1);
    // The result takes over the source's format, shown with one that has no alpha channel.
    EXPECT_EQ(TextureScale::ScalePoint(Texture2D(1, 1, Engine::TextureFormat::RGB24), 2, 2).Format(),
              Engine::TextureFormat::RGB24);
}

TEST(TextureScale, ATargetSideOfZeroOrLessIsRefused) {
    const Texture2D source(2, 2);
    for (auto [w, h] : {std::pair{0, 2}, std::pair{2, -1}}) {
        EXPECT_THROW(TextureScale::ScalePoint(source, w, h), Engine::ArgumentOutOfRangeException);
        EXPECT_THROW(TextureScale::ScaleBilinear(source, w, h), Engine::ArgumentOutOfRangeException);
    }
}

TEST(TextureCombine, WritesTheOverlayAtTheOffsetMergingTransparentPixelsOnlyWhenAsked) {
    const Color background{0, 0, 1, 1};
    const Color halfRed{1, 0, 0, 0.5f};
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        Texture2D target = Filled(4, 4, background);
        Texture2D overlay = Filled(2, 1, halfRed);
        overlay.SetPixel(1, 0, {0, 1, 0, 1});
        // The offset is cut to whole pixels, not rounded: (1.7, 2.2) becomes (1, 2). The overlay's
        // two pixels therefore land on (1, 2) and (2, 2).
        Texture2D& result = TextureCombine::Combine(target, overlay, {1.7f, 2.2f}, merge, false);
        // The target is changed in place and returned by reference, so the caller gets no new
        // texture.
        EXPECT_EQ(&result, &target);
        // The overlay's alpha byte 128 gives the weight 128/255. Red becomes 128, blue keeps 127,
        // and alpha is mixed too: 127 + 128 * 128/255 is about 191. Without merging the overlay
        // pixel is copied, its alpha included.
        const Color32 blended = merge ? Color32{128, 0, 127, 191} : Color32{255, 0, 0, 128};
        EXPECT_EQ(target.GetPixel32(1, 2), blended);
        // An opaque overlay pixel replaces the target in both modes.
        EXPECT_EQ(target.GetPixel32(2, 2), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(target.GetPixel32(0, 2), (Color32{0, 0, 255, 255}));
        EXPECT_EQ(overlay.GetPixel32(0, 0), (Color32{255, 0, 0, 128})) << "the overlay ends as it began";
        // With false as the last argument the target is not uploaded, so the caller still has to
        // do that before the change is displayed. The overlay is uploaded once all the same.
        EXPECT_EQ(target.UploadCount(), 0);
        EXPECT_EQ(overlay.UploadCount(), 1);
    }
}

TEST(TextureCombine, AnOverlayThatDoesNotFitChangesNothing) {
    // The overlay is 2 by 1 and the target 4 by 4: 3 + 2 passes the right edge, -1 lies before the
    // left one, and 4 + 1 passes the top.
    for (Engine::Vector2 offset : {Engine::Vector2{3, 0}, Engine::Vector2{-1, 0}, Engine::Vector2{0, 4}}) {
        Texture2D target = Filled(4, 4, {0, 0, 1, 1});
        Texture2D overlay = Filled(2, 1, {1, 0, 0, 0.5f});
        EXPECT_THROW(TextureCombine::Combine(target, overlay, offset, true, true), Engine::ArgumentOutOfRangeException);
        // The bounds have to be checked before the first write, or part of the overlay would
        // remain in the target.
        EXPECT_EQ(target.GetPixels(), Filled(4, 4, {0, 0, 1, 1}).GetPixels());
        EXPECT_EQ(target.UploadCount() + overlay.UploadCount(), 0);
    }
}

TEST(SpriteColorPicker, ReadsHalfTheSpriteRightAndDownFromThePosition) {
    const auto sprite = Engine::Sprite::FromTexture(Numbered(4, 4));
    // Half of the 4 by 4 sprite is 2, so the position (0, 3) reads pixel (0 + 2, 3 - 2) = (2, 1).
    EXPECT_EQ(SpriteColorPicker::PickSpriteColor(*sprite, {0, 3}), Numbered(4, 4).GetPixel(2, 1));
    // Positions far outside are clamped to the nearest corner, here the last column and row 0.
    EXPECT_EQ(SpriteColorPicker::PickSpriteColor(*sprite, {1e9f, -1e9f}), Numbered(4, 4).GetPixel(3, 0));
    EXPECT_THROW(SpriteColorPicker::PickSpriteColor(Engine::Sprite("ball.png"), {}), Engine::ArgumentException);
}

struct ImageSizes : testing::Test {
    Engine::Image& MakeImage(int width, int height) {
        // The Rect kind is required: Size casts the transform to RectTransform without a check.
        auto* object = Engine::GameObject::Create("Picture", Engine::GameObject::TransformKind::Rect);
        auto* image = object->AddComponent<Engine::Image>();
        sprite = Engine::Sprite::FromTexture(Texture2D(width, height));
        image->SetSprite(sprite.get());
        return *image;
    }
    static Engine::Vector2 Size(const Engine::Image& image) {
        return static_cast<const Engine::RectTransform&>(image.GetTransform()).SizeDelta();
    }
    // Owns the sprite, since the image is handed only a raw pointer. Each MakeImage call replaces
    // it, so a test finishes with one image before making the next.
    std::shared_ptr<Engine::Sprite> sprite;
};

TEST_F(ImageSizes, KeepTheSpritesProportionsByWidthHeightOrTheLongerSide) {
    using Kestro::Extensions::ImageExtensions;
    Engine::Image& wide = MakeImage(40, 20);
    ImageExtensions::ScaleRelativeToHeight(wide, 10);
    EXPECT_EQ(Size(wide), Engine::Vector2(20, 10));
    // ScaleNative applies the length to the longer side: 40 by 20 becomes 100 by 50, and the tall
    // image below becomes 50 by 100.
    ImageExtensions::ScaleNative(wide, 100);
    EXPECT_EQ(Size(wide), Engine::Vector2(100, 50));
    Engine::Image& tall = MakeImage(20, 40);
    ImageExtensions::ScaleNative(tall, 100);
    EXPECT_EQ(Size(tall), Engine::Vector2(50, 100));
    Engine::Image& square = MakeImage(30, 30);
    ImageExtensions::ScaleRelativeToWidth(square, 12);
    EXPECT_EQ(Size(square), Engine::Vector2(12, 12));
    ImageExtensions::ScaleNative(square, 60);
    EXPECT_EQ(Size(square), Engine::Vector2(60, 60));

    EXPECT_THROW(ImageExtensions::ScaleNative(square, 0), Engine::ArgumentOutOfRangeException);
    // Without a sprite there are no proportions to keep, so the call is refused.
    square.SetSprite(nullptr);
    EXPECT_THROW(ImageExtensions::ScaleNative(square, 10), Engine::ArgumentException);
}

TEST(TerrainExtensions, SnapsJustAboveTheSampledHeight) {
    auto* object = Engine::GameObject::Create("Ground");
    object->GetTransform().SetPosition({0, 1, 0});
    auto* terrain = object->AddComponent<Engine::Terrain>();
    terrain->SetSize(10, 10);
    terrain->SetHeights(2, 2, {0, 2, 0, 2}); // rising along x
    auto& stone = Engine::GameObject::Create("Stone")->GetTransform();
    stone.SetPosition({5, 50, 3});
    Kestro::Extensions::TerrainExtensions::SnapToTerrain(*terrain, stone);
    EXPECT_FLOAT_EQ(stone.Position().x, 5);
    // The ground's own height 1, plus the terrain height 1 halfway between 0 and 2 at x = 5, plus
    // a gap of 0.025. The stone's starting height of 50 plays no part.
    EXPECT_FLOAT_EQ(stone.Position().y, 1 + 1 + 0.025f);
    EXPECT_FLOAT_EQ(stone.Position().z, 3);
    // A 2 by 2 grid needs exactly four heights.
    EXPECT_THROW(terrain->SetHeights(2, 2, {0}), Engine::ArgumentException);
}

} // namespace
