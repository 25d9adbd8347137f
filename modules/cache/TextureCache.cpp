/*
 * Turns textures into image bytes for the byte-level cache and back again, and fills the cache
 * from the network. A download waits for the reply, decodes it to prove it is an image, stores it
 * through the texture overload of AddToCache and then tells the listeners.
 */
#include "modules/cache/TextureCache.h"

#include "engine/scene/Ref.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"

namespace Kestro::Modules::Cache {

std::string TextureCache::PathToCache() const {
    return (Platform::DataDirectory::Get() / "Cache" / "Textures" / CacheName).string() + "/";
}

bool TextureCache::EncodesAsJpeg(std::string_view url, Engine::TextureFormat format) {
    // Only the last three characters count, and case matters: "a.jpg" qualifies, "a.JPG" and
    // "a.jpg?v=2" do not. The length test also keeps the subtraction from wrapping on short keys.
    const bool jpegKey = url.size() >= 5 && url.substr(url.size() - 3) == "jpg";
    return jpegKey && (format == Engine::TextureFormat::ARGB32 || format == Engine::TextureFormat::RGB24);
}

void TextureCache::AddToCache(const std::string& url, const Engine::Texture2D& instance, const std::string& expireDate) {
    const std::string bytes = EncodesAsJpeg(url, instance.Format()) ? instance.EncodeToJPG() : instance.EncodeToPNG();
    // The string_view argument selects the inherited byte overload instead of this one.
    AddToCache(url, std::string_view(bytes), expireDate);
}

std::shared_ptr<Engine::Texture2D> TextureCache::ObjectFromBytes(std::string_view bytes) const {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::ARGB32);
    if (texture->LoadImage(bytes)) return texture;
    LogLine(Engine::ConsoleSeverity::Error, "The cached bytes are no PNG or JPEG image");
    return nullptr;
}

Engine::Routine TextureCache::DownloadAndCache(std::string url, std::string expireDate) {
    // The routine may run on another host than this cache, so it must not outlive it unseen.
    Engine::Ref<TextureCache> self(this);
    // The lambda below holds its own share of the request, so the request lives as long as the
    // wait does.
    std::shared_ptr<const Platform::HttpRequest> request = Platform::HttpClient::Shared().Get(url);
    // A named wait: g++ 12 mishandles temporaries with destructors inside co_yield.
    Engine::WaitUntil finished{[request] { return request->done; }};
    co_yield std::move(finished);
    // The cache may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!self) co_return;
    if (!request->error.empty()) {
        LogLine(Engine::ConsoleSeverity::Warning, "Cannot download " + url + ": " + request->error);
        co_return;
    }
    if (request->status < 200 || request->status > 299) {
        LogLine(Engine::ConsoleSeverity::Warning, "Cannot download " + url + ": status " + std::to_string(request->status));
        co_return;
    }
    Engine::Texture2D texture(2, 2, Engine::TextureFormat::ARGB32);
    if (!texture.LoadImage(request->body)) {
        LogLine(Engine::ConsoleSeverity::Warning, "Cannot download " + url + ": the reply is no PNG or JPEG image");
        co_return;
    }
    AddToCache(url, texture, expireDate);
    // Raised also when AddToCache found the key already cached and stored nothing.
    fileDownloaded.Raise(url, texture);
}

} // namespace Kestro::Modules::Cache
