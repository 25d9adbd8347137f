#pragma once
// The file cache's index records, written to "cache.json" by the plain JSON style.
#include <cstdint>
#include <string>
#include <vector>

#include "core/kestro/various/StringObjectPair.h"

namespace Kestro::Modules::Cache {

class CacheEntity {
public:
    std::string ExpireDate;            // a date-time text; empty: never expires
    std::string Hash;                  // lower-case hexadecimal SHA-256 of the stored bytes
    std::string FileName;              // the entry file's name in the cache folder
    std::string Url;                   // the key again
    std::int32_t CreationTimestamp = 0; // whole seconds since 1970-01-01 UTC
};

class UrlEntityPair : public Kestro::Various::StringObjectPair<CacheEntity> {};

class CacheWrapper {
public:
    std::vector<UrlEntityPair> CachedFiles;
};

} // namespace Kestro::Modules::Cache
