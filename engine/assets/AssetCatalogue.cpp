/*
 * Loads assets by key and shares each loaded object among its users. StartLoad looks up a loader
 * for the type and a file for the key, then hands AssetRequests one callback that reads the file
 * and one that passes the bytes to Acquire. Acquire creates the object or reuses the held one and
 * counts a share; Release gives a share back and destroys the object with the last. The index and
 * the loaded objects live in one shared state.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetRequests.h"
#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WholeFile.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <utility>

namespace Engine {
namespace {
struct LoadedAsset {
    std::shared_ptr<Object> asset;
    int shares = 0;
};

// When error is set, files is empty.
struct CatalogueIndex {
    std::map<std::string, std::filesystem::path> files;
    std::string error; // why the index could not be used; empty when it could
};

struct CatalogueState {
    std::filesystem::path indexFile = Resources::AssetsDirectory() / AssetCatalogue::IndexFileName;
    std::optional<CatalogueIndex> index; // read on first use
    std::map<std::pair<std::string, std::type_index>, LoadedAsset> loaded;
};

CatalogueState& State() {
    static ResettableStatic<CatalogueState> state;
    return *state;
}

CatalogueIndex ReadIndex(const std::filesystem::path& file) {
    CatalogueIndex index;
    auto text = ReadWholeFile(file);
    if (!text) {
        index.error = "the catalogue index '" + file.string() + "' cannot be read";
        return index;
    }
    // With exceptions off, malformed text yields a discarded value, which is no object and so gets
    // the error below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        index.error = "the catalogue index '" + file.string() + "' is not a JSON object";
        return index;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            index.error = "the catalogue index '" + file.string() + "' gives no file name for the key '" + key + "'";
            // One bad entry rejects the whole index, so the entries already read are dropped.
            index.files.clear();
            return index;
        }
        // File names are relative to the folder of the index, not to the working directory.
        index.files[key] = file.parent_path() / value.get<std::string>();
    }
    return index;
}

const CatalogueIndex& Index() {
    auto& state = State();
    // A failed read is kept as well, so later loads repeat its error without reading again until
    // SetIndexFile clears it.
    if (!state.index) state.index = ReadIndex(state.indexFile);
    return *state.index;
}

Object* Acquire(const std::string& key, std::type_index type, const AssetLoader::Make& make, const std::string& bytes,
                const std::filesystem::path& file) {
    // The type is part of the key: one file loaded as two types gives two objects with separate
    // counts.
    auto& entry = State().loaded[{key, type}];
    if (!entry.asset || entry.asset->IsDestroyed()) {
        // A destroyed object's old shares are forgotten with it. If make then yields null, the
        // entry stays empty and the next load tries again.
        entry = LoadedAsset{};
        std::shared_ptr<Object> asset = make(bytes, file);
        if (!asset) return nullptr;
        entry.asset = std::move(asset);
    }
    ++entry.shares;
    return entry.asset.get();
}
} // namespace

void AssetCatalogue::SetIndexFile(std::filesystem::path file) {
    auto& state = State();
    state.indexFile = std::move(file);
    // Only the index is dropped; objects already loaded stay held under their keys.
    state.index.reset();
}

std::shared_ptr<AssetOperationState> AssetCatalogue::StartLoad(const std::string& key, std::type_index type) {
    auto operation = std::make_shared<AssetOperationState>(key);
    auto loader = AssetLoaders::Find(type);
    const auto& index = Index();
    auto found = index.files.find(key);
    std::string refusal;
    if (!loader) refusal = "no asset loader is registered for the requested type";
    else if (!index.error.empty()) refusal = index.error;
    else if (found == index.files.end()) refusal = "the key is not in the catalogue '" + State().indexFile.string() + "'";
    if (!refusal.empty()) {
        AssetRequests::StartRefused(operation, std::move(refusal));
        return operation;
    }
    // Copied, since the iterator points into the index, which SetIndexFile may clear before the
    // callbacks run.
    std::filesystem::path file = found->second;
    AssetRequests::Start(
        operation, [read = loader->read, file] { return read(file); },
        [key, type, make = loader->make, file](const std::string& bytes) { return Acquire(key, type, make, bytes, file); });
    return operation;
}

void AssetCatalogue::Release(const Object* asset) {
    // This also keeps null from matching an entry left empty by a failed make.
    if (!asset) return;
    auto& loaded = State().loaded;
    for (auto it = loaded.begin(); it != loaded.end(); ++it) {
        if (it->second.asset.get() != asset) continue;
        // Every successful load needs its own Release: after three loads the first two calls
        // return here and the third destroys the object.
        if (--it->second.shares > 0) return;
        // Holding the pointer here keeps the object alive past the erase, and the entry is gone
        // before destruction starts.
        auto unloaded = std::move(it->second.asset);
        loaded.erase(it);
        Object::DestroyImmediate(unloaded.get());
        return;
    }
    Console::Report(ConsoleSeverity::Warning, "Release of an asset that the catalogue does not hold: '" + asset->Name() + "'");
}

} // namespace Engine
