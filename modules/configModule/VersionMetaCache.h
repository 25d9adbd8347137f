#pragma once
// The cache of downloaded version records: each entry file is the record's plain JSON text.
#include "modules/cache/AbstractCache.h"
#include "modules/configModule/VersionMeta.h"

namespace Kestro::Modules::ConfigModule {

class VersionMetaCache : public Cache::AbstractCache<VersionMeta> {
public:
    using Cache::AbstractCache<VersionMeta>::AddToCache;

    Engine::Event<const std::string&, const VersionMeta&>& EventFileDownloaded() override { return fileDownloaded; }
    void AddToCache(const std::string& url, const VersionMeta& instance, const std::string& expireDate) override;
    std::shared_ptr<VersionMeta> ObjectFromBytes(std::string_view bytes) const override;
    // Records are never downloaded by the cache: throws NotImplementedException.
    Engine::Routine DownloadAndCache(std::string url, std::string expireDate) override;

private:
    Engine::Event<const std::string&, const VersionMeta&> fileDownloaded;
};

} // namespace Kestro::Modules::ConfigModule
