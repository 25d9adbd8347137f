#pragma once
// How each asset type is made from a file. A type registers once, beside its module (the
// drawing registers sprites, the sound module clips); TextAsset and Template are built in. Reading
// the file's bytes runs on a worker thread; making the object runs on the main thread, so a
// maker may use the renderer and the rest of the engine.
#include "engine/base/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

struct AssetLoader {
    using Make = std::function<std::shared_ptr<Object>(const std::string& bytes, const std::filesystem::path& file)>;
    using Read = std::function<std::string(const std::filesystem::path& file)>;

    std::string typeName;
    std::vector<std::string> extensions; // tried in order for a built-in resource path
    Make make;
    Read read; // throws with a message naming the file when it cannot be read
};

class AssetLoaders {
public:
    // Replaces an earlier registration of the same type. An empty `read` reads the whole file.
    template <class T>
        requires std::derived_from<T, Object>
    static void Register(std::string typeName, std::vector<std::string> extensions,
                         std::function<std::shared_ptr<T>(const std::string&, const std::filesystem::path&)> make,
                         AssetLoader::Read read = {}) {
        Register(typeid(T), AssetLoader{std::move(typeName), std::move(extensions),
                                         [make = std::move(make)](const std::string& bytes, const std::filesystem::path& file)
                                             -> std::shared_ptr<Object> { return make(bytes, file); },
                                         std::move(read)});
    }
    static void Register(std::type_index type, AssetLoader loader);

    // The loader of the type, or nothing when none is registered.
    static std::optional<AssetLoader> Find(std::type_index type);

    // Reads the whole file; throws IOException naming it when it cannot.
    static std::string ReadFile(const std::filesystem::path& file);
};

} // namespace Engine
