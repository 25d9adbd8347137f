#pragma once
// The cache of downloaded images, kept in DATA/Cache/Textures/NAME/. A key ending in "jpg"
// stores an RGB or ARGB texture as JPEG, every other one as PNG.
#include "engine/render/Texture2D.h"
#include "modules/cache/AbstractCache.h"

namespace Kestro::Modules::Cache {

class TextureCache : public AbstractCache<Engine::Texture2D> {
public:
    using AbstractCache<Engine::Texture2D>::AddToCache;

    Engine::Event<const std::string&, const Engine::Texture2D&>& EventFileDownloaded() override { return fileDownloaded; }
    std::string PathToCache() const override;
    void AddToCache(const std::string& url, const Engine::Texture2D& instance, const std::string& expireDate) override;
    // Fetches the image at url; on success caches it and raises EventFileDownloaded. A
    // failed request, an error status or bytes that are no image end it with a warning.
    Engine::Routine DownloadAndCache(std::string url, std::string expireDate) override;
    // Null, with an error logged, when the bytes are neither PNG nor JPEG.
    std::shared_ptr<Engine::Texture2D> ObjectFromBytes(std::string_view bytes) const override;

    // Whether the key and the texture's format call for JPEG.
    static bool EncodesAsJpeg(std::string_view url, Engine::TextureFormat format);

private:
    Engine::Event<const std::string&, const Engine::Texture2D&> fileDownloaded;
};

} // namespace Kestro::Modules::Cache
