/*
 * Keeps one process-wide table from a type to the loader that turns a file's bytes into an object
 * of that type. The table starts with the built-in types, a later registration overwrites an
 * earlier one, and lookups hand out copies. Register and Find share one mutex, which is released
 * before the loader's own functions run.
 */
#include "engine/assets/AssetLoaders.h"

#include "engine/assets/TextAsset.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/Template.h"

#include <map>
#include <mutex>

namespace Engine {
namespace {
struct LoaderTable {
    std::mutex lock;
    std::map<std::type_index, AssetLoader> loaders;

    LoaderTable() {
        loaders[typeid(TextAsset)] = AssetLoader{
            "TextAsset", {".json", ".txt"},
            [](const std::string& bytes, const std::filesystem::path& file) -> std::shared_ptr<Object> {
                return std::make_shared<TextAsset>(file.stem().string(), bytes);
            },
            &AssetLoaders::ReadFile};
        loaders[typeid(Template)] = AssetLoader{
            "Template", {".json"},
            [](const std::string& bytes, const std::filesystem::path& file) -> std::shared_ptr<Object> {
                return Template::FromText(bytes, file.string());
            },
            &AssetLoaders::ReadFile};
    }
};

// Registrations are type facts, like the reflection registry: test resets keep them.
LoaderTable& Table() {
    // Allocated once and never freed, so static initialisers in other source files can register,
    // and late lookups at exit still find the table, whatever order statics are destroyed in.
    static LoaderTable& table = *new LoaderTable;
    return table;
}
} // namespace

void AssetLoaders::Register(std::type_index type, AssetLoader loader) {
    if (!loader.read) loader.read = &AssetLoaders::ReadFile;
    auto& table = Table();
    std::lock_guard guard(table.lock);
    table.loaders[type] = std::move(loader);
}

std::optional<AssetLoader> AssetLoaders::Find(std::type_index type) {
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.loaders.find(type);
    if (found == table.loaders.end()) return std::nullopt;
    // The copy is made while the lock is held, so a later Register cannot change a loader that a
    // load has already taken.
    return found->second;
}

std::string AssetLoaders::ReadFile(const std::filesystem::path& file) {
    if (auto bytes = ReadWholeFile(file)) return std::move(*bytes);
    throw IOException("Could not read the asset file '" + file.string() + "'");
}

} // namespace Engine
