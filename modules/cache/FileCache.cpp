/*
 * Keeps bytes on disk under a text key and tracks them in an index held in memory and stored
 * beside them. LoadCache should come first, since it sets the folder name and fills the index. A
 * lookup goes from the key to its pair, then to the recorded file name, then to the file.
 * AddToCache and CleanUpCache write a changed index back, while RemoveFromCache leaves that to a
 * later SaveCache. Paths go through the virtual PathToCache, so a subclass can move the folder.
 */
#include "modules/cache/FileCache.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "core/crypto/Digest.h"
#include "core/crypto/HexText.h"
#include "core/extensions/StringExtensions.h"
#include "engine/base/WhiteSpace.h"
#include "engine/base/WholeFile.h"
#include "engine/reflection/BoxTraits.h"
#include "modules/serialization/ReflectedJson.h"
#include "modules/text/ServerDateTime.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"

namespace Kestro::Modules::Cache {
namespace {

namespace fs = std::filesystem;
using Serialization::JsonStyle;
using Serialization::ReflectedJson;

constexpr const char* IndexFileName = "cache.json";

// A name that stays inside the folder it is joined to.
bool IsPlainFileName(std::string_view name) {
    // An empty name or "." would mean the folder itself and ".." its parent. A NUL would cut the
    // name short once it is passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::string FileCache::PathToCache() const {
    // The closing slash is part of the result, because other methods append file names straight to
    // it.
    return (Platform::DataDirectory::Get() / "Cache" / CacheName).string() + "/";
}

std::string FileCache::PathToCacheConfig() const { return PathToCache() + IndexFileName; }

std::vector<CacheEntity> FileCache::GetCachedEntities() const {
    std::vector<CacheEntity> entities;
    for (const auto& pair : CacheWrapperClass.CachedFiles) entities.push_back(pair.Obj);
    return entities;
}

std::string FileCache::GetUrlHash(std::string_view url) const {
    // Each byte is xored in before the multiplication, and the unsigned product wraps modulo 2^32.
    // An empty key leaves the start value and gives "811C9DC5". A change here would orphan stored
    // files, as RemoveFromCache and ClearCache find them by computing the name again.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 16777619u;
    }
    return fmt::format("{:X}", hash);
}

void FileCache::LoadCache(const std::string& cacheName) {
    if (!IsPlainFileName(cacheName)) throw Engine::ArgumentException("Cache name '" + cacheName + "' is not a plain folder name.");
    // Set before the first path is asked for, since PathToCache builds on it. A refused name has
    // thrown by now and leaves the old one in place.
    CacheName = cacheName;
    std::error_code error;
    fs::create_directories(PathToCache(), error);
    if (error) LogLine(Engine::ConsoleSeverity::Error, "Cannot create the cache folder " + PathToCache() + ": " + error.message());
    auto text = Engine::ReadWholeFile(PathToCacheConfig());
    if (!text) return;
    try {
        Engine::Box read = ReflectedJson::Read(*text, Engine::TypeOf<CacheWrapper>(), JsonStyle::Plain());
        CacheWrapperClass = read.As<CacheWrapper>();
    } catch (const std::exception& failure) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error, "[Cache] - The index " + PathToCacheConfig() +
                                                                    " cannot be read; the cache starts empty: " + failure.what());
        CacheWrapperClass = CacheWrapper();
    }
}

void FileCache::SaveCache() {
    Platform::WriteFileAtomically(PathToCacheConfig(),
                                  ReflectedJson::Write(Engine::ToBox(CacheWrapperClass), JsonStyle::Plain()));
}

std::string FileCache::GetCachedFile(std::string_view url) const { return PathToCache() + GetUrlHash(url); }

// The first match wins. The pointer leads into the vector, so it is stale once an entry is added
// or erased.
const UrlEntityPair* FileCache::FindPair(const std::string& url) const {
    for (const auto& pair : CacheWrapperClass.CachedFiles)
        if (pair.Key == url) return &pair;
    return nullptr;
}

std::optional<std::string> FileCache::EntryPath(const CacheEntity& entity) const {
    // FileName may come from the index on disk, so it is checked before it is joined to the
    // folder. A name such as "../x" yields no path, and HasCached then answers false.
    if (!IsPlainFileName(entity.FileName)) return std::nullopt;
    return PathToCache() + entity.FileName;
}

bool FileCache::HasCached(const std::string& url) const {
    const UrlEntityPair* pair = FindPair(url);
    if (!pair) return false;
    auto path = EntryPath(pair->Obj);
    return path && fs::is_regular_file(*path);
}

bool FileCache::HasCached(const std::string& url, const std::string& hash) const {
    // The recorded digest is compared first, which spares reading the file when it already
    // differs.
    if (!HasCached(url) || FindPair(url)->Obj.Hash != hash) return false;
    auto bytes = ReadCachedBytes(url);
    return bytes && HashData(Crypto::BytesOf(*bytes)) == hash;
}

std::optional<std::string> FileCache::ReadCachedBytes(const std::string& url) const {
    if (!HasCached(url)) return std::nullopt;
    return Engine::ReadWholeFile(*EntryPath(FindPair(url)->Obj));
}

std::string FileCache::HashData(std::span<const std::uint8_t> bytes) {
    return Crypto::ToHex(Crypto::Sha256Digest(bytes));
}

std::string FileCache::HashData(std::string_view text) {
    const std::vector<std::uint8_t> units = Kestro::Extensions::StringExtensions::GetBytes(text);
    std::string ascii;
    ascii.reserve(units.size() / 2);
    // Two bytes make one code unit, low byte first: "A" arrives as 41 00 and is kept, while U+00E9
    // arrives as E9 00 and becomes "?".
    for (std::size_t at = 0; at + 1 < units.size(); at += 2)
        ascii.push_back(units[at + 1] == 0 && units[at] < 0x80 ? static_cast<char>(units[at]) : '?');
    return HashData(Crypto::BytesOf(ascii));
}

void FileCache::AddToCache(const std::string& url, std::string_view bytes, const std::string& expireDate) {
    if (HasCached(url)) {
        if (ShowLogs) LogLine(Engine::ConsoleSeverity::Warning, "File already cached! Not caching again!");
        return;
    }
    std::string name = GetUrlHash(url);
    try {
        Platform::WriteFileAtomically(PathToCache() + name, bytes);
    } catch (const std::exception& failure) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error,
            std::string("Warning: Error while trying to write to cache in application.persistenPath. Make sure "
                        "\"Write Access\" in Project Settings is set to \"External\". ") + failure.what());
    }
    UrlEntityPair pair;
    pair.Key = url;
    pair.Obj.ExpireDate = expireDate;
    pair.Obj.Hash = HashData(Crypto::BytesOf(bytes));
    pair.Obj.FileName = name;
    pair.Obj.Url = url;
    pair.Obj.CreationTimestamp = static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    CacheWrapperClass.CachedFiles.push_back(std::move(pair));
    SaveCache();
}

void FileCache::RemoveFromCache(const std::string& url) {
    if (ShowLogs) LogLine(Engine::ConsoleSeverity::Info, "Deleting " + url + " from cache");
    auto& pairs = CacheWrapperClass.CachedFiles;
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        if (it->Key != url) continue;
        std::error_code ignored;
        fs::remove(GetCachedFile(it->Key), ignored);
        // Erasing invalidates the iterator, hence the return right after it.
        pairs.erase(it);
        return;
    }
    if (ShowLogs) LogLine(Engine::ConsoleSeverity::Info, "Deleting " + url + " not found!");
}

void FileCache::ClearCache() {
    auto& pairs = CacheWrapperClass.CachedFiles;
    if (ShowLogs) LogLine(Engine::ConsoleSeverity::Info, "Clearing Cache | Deleting " + std::to_string(pairs.size()) + " entries");
    std::error_code ignored;
    // File names are computed from the keys, so the files have to go before the pairs are cleared.
    for (const auto& pair : pairs) fs::remove(GetCachedFile(pair.Key), ignored);
    fs::remove(PathToCacheConfig(), ignored);
    pairs.clear();
}

void FileCache::CleanUpCache() {
    if (ShowLogs) LogLine(Engine::ConsoleSeverity::Info, "Cleaning up cache");
    auto& pairs = CacheWrapperClass.CachedFiles;
    const std::time_t now = std::time(nullptr);
    bool removed = false;
    // Runs from the back so that an erase shifts only entries already visited. With an empty list
    // the condition fails at once, before an index is used.
    for (std::size_t i = pairs.size(); i-- > 0;) {
        const CacheEntity& entity = pairs[i].Obj;
        if (entity.ExpireDate.empty()) continue;
        // An entry with an expiry date but no file name or key is dropped whatever the date says,
        // and no file is deleted for it.
        const bool incomplete = entity.FileName.empty() || entity.Url.empty();
        if (!incomplete) {
            auto expiry = Text::ServerDateTime::Parse(Engine::TrimWhiteSpace(entity.ExpireDate),
                                                      Text::ServerDateTime::ShortForms::Accepted);
            if (!expiry) {
                LogLine(Engine::ConsoleSeverity::Error,
                        "Expiry date \"" + entity.ExpireDate + "\" of " + entity.Url + " cannot be read; the entry stays");
                continue;
            }
            // An expiry equal to the current second already counts as expired.
            if (*expiry > now) continue;
        }
        if (ShowLogs) LogLine(Engine::ConsoleSeverity::Info, "Deleting file " + entity.Url + " because file was expired!");
        if (auto path = EntryPath(entity); path && !incomplete) {
            std::error_code ignored;
            fs::remove(*path, ignored);
        }
        // The reference entity leads into this vector, so it must not be used after the erase.
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) SaveCache();
}

void FileCache::LogLine(Engine::ConsoleSeverity severity, const std::string& message) const {
    Engine::Console::Report(severity, "[Cache] - " + message);
}

} // namespace Kestro::Modules::Cache
