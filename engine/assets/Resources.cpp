/*
 * Turns resource paths into files under the assets folder and files into cached objects, keyed by
 * path and type. The immediate and the asynchronous load both end in MakeAndCache, so they share
 * one object per key. The cache owns the objects and callers get plain pointers. Static
 * initialisation also installs the lookup that scene descriptions use for their assets.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetRequests.h"
#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/SceneLoader.h"

#include <map>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::filesystem::path FindAssetsDirectory() {
    std::error_code error;
    // The link names the running executable, so the result does not depend on the working
    // directory. The error_code overloads turn a failed lookup into the compiled-in fallback
    // instead of an exception.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return SKYRONDEL_ASSETS_DIR;
}

using CacheKey = std::pair<std::string, std::type_index>;

std::map<CacheKey, std::shared_ptr<Object>>& Cache() {
    static ResettableStatic<std::map<CacheKey, std::shared_ptr<Object>>> cache;
    return *cache;
}

// An entry whose object was destroyed counts as a miss. It stays in the map until MakeAndCache
// overwrites it.
Object* Cached(const CacheKey& key) {
    auto found = Cache().find(key);
    return found != Cache().end() && !found->second->IsDestroyed() ? found->second.get() : nullptr;
}

Object* MakeAndCache(const CacheKey& key, const AssetLoader& loader, const std::string& bytes,
                     const std::filesystem::path& file) {
    // Looked up again because loads of one key can overlap: two asynchronous loads may both read
    // the file, and the one that finishes second must return the first one's object. Replacing it
    // would drop the cache's share while others still point to it.
    if (Object* cached = Cached(key)) return cached;
    std::shared_ptr<Object> made = loader.make(bytes, file);
    // A null result is not cached, so the next request tries the file again.
    if (!made) return nullptr;
    return (Cache()[key] = std::move(made)).get();
}

// The first file of the path with one of the type's extensions.
std::optional<std::filesystem::path> FindFile(const std::string& path, const AssetLoader& loader) {
    std::error_code error;
    for (const auto& extension : loader.extensions) {
        auto file = Resources::AssetsDirectory() / (path + extension);
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

} // namespace

// Scene descriptions name their assets by resource path.
[[maybe_unused]] static const bool sceneAssetsInstalled = [] {
    SceneLoader::SetAssetLookup([](const std::string& path, std::type_index type) -> std::optional<Object*> {
        // An empty optional means that the type has no loader; an optional holding null means that
        // it has one but the load gave nothing.
        if (!AssetLoaders::Find(type)) return std::nullopt;
        return Resources::Load(path, type);
    });
    return true;
}();

const std::filesystem::path& Resources::AssetsDirectory() {
    static const std::filesystem::path directory = FindAssetsDirectory();
    return directory;
}

std::optional<std::string> Resources::Load(const std::string& path) {
    for (const char* extension : {".json", ".txt"}) {
        // The extension is appended, not substituted, so "Level.2" looks for "Level.2.json" and
        // keeps its own dot.
        if (auto content = ReadWholeFile(AssetsDirectory() / (path + extension))) return content;
    }
    return std::nullopt;
}

Object* Resources::LoadObject(const std::string& path, std::type_index type) {
    CacheKey key{path, type};
    if (Object* cached = Cached(key)) return cached;
    auto loader = AssetLoaders::Find(type);
    // A missing loader or file gives null without a log entry; only an exception from reading or
    // making is reported below.
    if (!loader) return nullptr;
    auto file = FindFile(path, *loader);
    if (!file) return nullptr;
    try {
        return MakeAndCache(key, *loader, loader->read(*file), *file);
    } catch (const std::exception& error) {
        Console::Report(ConsoleSeverity::Error, "Couldn't load resource '" + path + "': " + error.what());
        return nullptr;
    }
}

std::shared_ptr<AssetOperationState> Resources::StartLoad(const std::string& path, std::type_index type) {
    auto operation = std::make_shared<AssetOperationState>(path);
    auto loader = AssetLoaders::Find(type);
    auto file = loader ? FindFile(path, *loader) : std::nullopt;
    if (!file) {
        AssetRequests::StartRefused(operation, "there is no built-in resource '" + path + "' of the requested type");
        return operation;
    }
    // Both lambdas hold copies, since they run after this call has returned and the reader runs on
    // another thread. The cache is touched only by the maker, on the main thread, so it needs no
    // lock. A cached object is therefore found only after the file was read.
    AssetRequests::Start(
        operation, [read = loader->read, file = *file] { return read(file); },
        [key = CacheKey{path, type}, loader = *loader, file = *file](const std::string& bytes) {
            return MakeAndCache(key, loader, bytes, file);
        });
    return operation;
}

} // namespace Engine
