#pragma once
// The byte-level machinery of AbstractCache<T>: one entry file per key in the cache folder
// (DATA/Cache/NAME/), named by a stable hash of the key, and the index "cache.json" that
// records each entry's file, SHA-256 digest, expiry and creation time. Keys compare by exact
// text. Lines go to the engine console, each starting "[Cache] - ", when ShowLogs is set.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Console.h"
#include "engine/scene/Behaviour.h"
#include "modules/cache/CacheWrapper.h"

namespace Kestro::Modules::Cache {

class FileCache : public Engine::Behaviour {
public:
    bool ShowLogs = false;

    virtual std::string PathToCache() const;
    virtual std::string PathToCacheConfig() const;
    virtual std::vector<CacheEntity> GetCachedEntities() const;
    // The key's entry file name: a 32-bit FNV-1a hash of its UTF-8 bytes in upper-case
    // hexadecimal without leading zeros, the same on every run.
    virtual std::string GetUrlHash(std::string_view url) const;
    // Sets the cache name, makes the folder and reads the index when there is one. An index
    // that cannot be read is reported and the cache starts empty.
    virtual void LoadCache(const std::string& cacheName);
    virtual void SaveCache();
    virtual std::string GetCachedFile(std::string_view url) const;
    // Drops expired entries and their files; entries without an expiry date stay.
    virtual void CleanUpCache();
    // Deletes the key's file and drops its entry from the index in memory.
    virtual void RemoveFromCache(const std::string& url);
    // Deletes every entry file and the index file.
    virtual void ClearCache();
    // Stores the bytes under the key, unless it is already cached with its file present.
    virtual void AddToCache(const std::string& url, std::string_view bytes, const std::string& expireDate);
    // The key is in the index, its file exists, and both the recorded digest and the file's
    // current digest equal the given one.
    virtual bool HasCached(const std::string& url, const std::string& hash) const;
    virtual bool HasCached(const std::string& url) const;
    // Lower-case hexadecimal SHA-256 of bytes.
    static std::string HashData(std::span<const std::uint8_t> bytes);
    // The same over the text's ASCII bytes: every UTF-16 code unit beyond ASCII counts as "?".
    static std::string HashData(std::string_view text);

protected:
    // The bytes of the key's entry file, when the key is cached and its file can be read.
    std::optional<std::string> ReadCachedBytes(const std::string& url) const;
    void LogLine(Engine::ConsoleSeverity severity, const std::string& message) const;

    CacheWrapper CacheWrapperClass;
    std::string CacheName = "Default";

private:
    const UrlEntityPair* FindPair(const std::string& url) const;
    // The file of a recorded entry; none when the recorded name is not a plain file name.
    std::optional<std::string> EntryPath(const CacheEntity& entity) const;
};

} // namespace Kestro::Modules::Cache
