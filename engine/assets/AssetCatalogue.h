#pragma once
// The asset catalogue: assets loaded asynchronously by key. The index file (assets/
// catalogue.json) is one JSON object from keys to files, relative to the index's folder.
// Loads of one key share one asset; each successful load holds a share until Release, and
// the last release unloads the asset (it is destroyed, so every Ref to it reads null).
// A load that fails (unknown key, unreadable file, no loader for the type) is reported to
// the engine log and completes without an asset.
#include "engine/assets/AssetOperation.h"

#include <filesystem>
#include <string>
#include <typeindex>

namespace Engine {

class AssetCatalogue {
public:
    static constexpr const char* IndexFileName = "catalogue.json";

    // Reads this index from the next load on; the assets folder's by default.
    static void SetIndexFile(std::filesystem::path file);

    template <class T>
    static AssetOperation<T> LoadAsync(const std::string& key) {
        return AssetOperation<T>(StartLoad(key, typeid(T)));
    }

    // Gives back one load's share of the asset. Null does nothing; an asset that the
    // catalogue does not hold is reported and left alone.
    static void Release(const Object* asset);

private:
    static std::shared_ptr<AssetOperationState> StartLoad(const std::string& key, std::type_index type);
};

} // namespace Engine
