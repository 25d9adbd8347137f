/*
 * Runs a TextureCache against a temporary data directory and checks which image format it stores,
 * what it reads back and what a download leaves behind. The fixture points the data directory at a
 * fresh folder and opens the "Icons" cache, so entries end up under Cache/Textures/Icons. Tests
 * put a small checkerboard in with AddToCache, then either read the stored file's first bytes or
 * ask for the texture again. The download test serves images from an in-process HTTP server and
 * steps frames until the shared client is idle, because results are handled across frames.
 */
#include "modules/cache/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"
#include "support/TemporaryDirectory.h"
#include "support/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color32;
using Engine::Texture2D;
using Engine::TextureFormat;
using Kestro::Modules::Cache::TextureCache;

// A pixel is white where x + y is odd and black where it is even, so (1, 0) is white and (1, 1) is
// black. The read-back test relies on exactly these two.
Texture2D Checker(TextureFormat format) {
    Texture2D texture(4, 4, format);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture.SetPixel32(x, y, (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    return texture;
}

// Searching backwards from position 0 can only match at the very start, so the same bytes further
// inside the data do not count.
bool IsJpeg(const std::string& bytes) { return bytes.rfind("\xFF\xD8", 0) == 0; }
bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG", 0) == 0; }

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the component exists, so that the cache opened below resolves its path inside
        // the temporary directory.
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        cache = Engine::GameObject::Create("Textures")->AddComponent<TextureCache>();
        cache->LoadCache("Icons");
    }
    void TearDown() override { Platform::HttpClient::ResetShared(); }

    TestSupport::TemporaryDirectory directory;
    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, KeysEndingInJpgStoreRgbTexturesAsJpegAndAllElseAsPng) {
    struct Case {
        std::string url;
        TextureFormat format;
        bool jpeg;
    };
    // The ending must be ".jpg" in lower case and with its dot: "photo.JPG" and "xjpg" both become
    // PNG. The pixel format matters too, since RGBA32 stays PNG even under a .jpg key while ARGB32
    // becomes JPEG.
    const Case cases[] = {
        {"https://a.example/photo.jpg", TextureFormat::RGB24, true},
        {"a.jpg", TextureFormat::ARGB32, true},
        {"https://a.example/alpha.jpg", TextureFormat::RGBA32, false},
        {"https://a.example/photo.JPG", TextureFormat::RGB24, false},
        {"https://a.example/icon.png", TextureFormat::RGB24, false},
        {"xjpg", TextureFormat::RGB24, false},
    };
    for (const Case& c : cases) {
        cache->AddToCache(c.url, Checker(c.format), "");
        auto bytes = Engine::ReadWholeFile(cache->GetCachedFile(c.url));
        ASSERT_TRUE(bytes) << c.url;
        EXPECT_EQ(IsJpeg(*bytes), c.jpeg) << c.url;
        EXPECT_EQ(IsPng(*bytes), !c.jpeg) << c.url;
    }
    EXPECT_EQ(cache->PathToCache(), (directory.Path() / "Cache" / "Textures" / "Icons").string() + "/");
    EXPECT_TRUE(fs::exists(directory.Path() / "Cache" / "Textures" / "Icons" / "cache.json"));
}

TEST_F(TextureCacheTest, CachedTextureComesBackWithItsPixels) {
    cache->AddToCache("https://a.example/icon.png", Checker(TextureFormat::ARGB32), "");
    std::shared_ptr<Texture2D> texture;
    ASSERT_TRUE(cache->TryGetCachedEntity("https://a.example/icon.png", texture));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{0, 0, 0, 255}));

    // The pointer still holds the texture from the hit above, so a miss has to reset it and not
    // just return false.
    EXPECT_FALSE(cache->TryGetCachedEntity("https://a.example/other.png", texture));
    EXPECT_FALSE(texture);
}

TEST_F(TextureCacheTest, EntryFileThatIsNoImageGivesNoTexture) {
    cache->AddToCache("https://a.example/icon.png", Checker(TextureFormat::ARGB32), "");
    // Only the file's content is replaced. The entry itself stays listed, so the lookup gets as
    // far as decoding and must fail there.
    std::ofstream(cache->GetCachedFile("https://a.example/icon.png"), std::ios::trunc) << "<html>gone</html>";
    TestSupport::LogCapture log;
    std::shared_ptr<Texture2D> texture;
    EXPECT_FALSE(cache->TryGetCachedEntity("https://a.example/icon.png", texture));
    EXPECT_FALSE(texture);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "[Cache] - The cached bytes are no PNG or JPEG image"));
}

TEST_F(TextureCacheTest, DownloadCachesTheImageAndRaisesTheEvent) {
    const std::string png = Checker(TextureFormat::ARGB32).EncodeToPNG();
    TestSupport::TestHttpServer server;
    server.Routes().Get("/icon.png", [&](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(png, "image/png");
    });
    server.Routes().Get("/page.png", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content("<html>moved</html>", "text/html");
    });
    // The body is a valid PNG, so only the status can make this download fail.
    server.Routes().Get("/missing.png", [&](const httplib::Request&, httplib::Response& reply) {
        reply.status = 404;
        reply.set_content(png, "image/png");
    });
    server.Start();

    std::vector<std::pair<std::string, int>> downloaded;
    cache->EventFileDownloaded().Add(
        [&](const std::string& url, const Texture2D& texture) { downloaded.emplace_back(url, texture.Width()); });
    TestSupport::LogCapture log;
    auto finish = [&](const std::string& url) {
        cache->DownloadToCache(url, "");
        return TestSupport::StepUntil([&] { return Platform::HttpClient::Shared().RunningCount() == 0; });
    };

    ASSERT_TRUE(finish(server.Url("/icon.png")));
    // An idle client does not yet mean that the result was handled, so one more frame runs before
    // the checks.
    TestSupport::StepFrames(1);
    EXPECT_TRUE(cache->HasCached(server.Url("/icon.png")));
    EXPECT_EQ(downloaded, (std::vector<std::pair<std::string, int>>{{server.Url("/icon.png"), 4}}));

    for (const std::string path : {"/page.png", "/missing.png"}) {
        ASSERT_TRUE(finish(server.Url(path)));
        TestSupport::StepFrames(1);
        EXPECT_FALSE(cache->HasCached(server.Url(path))) << path;
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "[Cache] - Cannot download " + server.Url(path))) << path;
    }
    // Still the one event from icon.png; neither failed download raised another.
    EXPECT_EQ(downloaded.size(), 1u);
    // Closes the kept-alive connection before the server stops.
    Platform::HttpClient::ResetShared();
}

} // namespace
