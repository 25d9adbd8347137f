#pragma once
// An on-disk cache of objects of type T keyed by text. A concrete cache says how an object
// becomes bytes and back and how it is downloaded; FileCache keeps the files and the index.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "modules/cache/FileCache.h"

namespace Kestro::Modules::Cache {

template <class T>
class AbstractCache : public FileCache {
public:
    using FileCache::AddToCache;
    using FileCache::HasCached;

    virtual Engine::Event<const std::string&, const T&>& EventFileDownloaded() = 0;

    virtual void AddToCache(const std::string& url, const T& instance, const std::string& expireDate) = 0;
    virtual Engine::Routine DownloadAndCache(std::string url, std::string expireDate) = 0;
    virtual std::shared_ptr<T> ObjectFromBytes(std::string_view bytes) const = 0;

    // Starts DownloadAndCache on this component.
    virtual void DownloadToCache(const std::string& url, const std::string& expireDate) {
        StartRoutine(DownloadAndCache(url, expireDate));
    }

    // The cached object of the key; false (and a null instance) when the key is not cached,
    // its file is gone or its bytes make no object.
    virtual bool TryGetCachedEntity(const std::string& url, std::shared_ptr<T>& instance) const {
        instance = nullptr;
        auto bytes = ReadCachedBytes(url);
        if (!bytes) return false;
        instance = ObjectFromBytes(*bytes);
        return instance != nullptr;
    }
};

} // namespace Kestro::Modules::Cache
