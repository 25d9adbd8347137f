#pragma once
// The built-in resources: the files under the assets folder, read by path without extension.
// Typed loads make engine objects through the type's registered loader (AssetLoaders) from
// the first of its extensions that exists; the objects stay cached by path and type, and one
// that was destroyed is loaded again on the next request.
#include "engine/assets/AssetOperation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {

class Resources {
public:
    // The text of "PATH.json" or else "PATH.txt" under the assets folder ("Configs/Level"
    // reads Configs/Level.json); nothing when neither exists.
    static std::optional<std::string> Load(const std::string& path);

    // The resource at the path as a T, valid for the current call; null when there is none.
    // A file that exists but cannot be made into a T is reported to the engine log.
    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(LoadObject(path, typeid(T)));
    }

    // The same for a type known at run time (a scene field's).
    static Object* Load(const std::string& path, std::type_index type) { return LoadObject(path, type); }

    // The same, completing on a later frame; a missing resource is reported and completes
    // without an asset.
    template <class T>
    static AssetOperation<T> LoadAsync(const std::string& path) {
        return AssetOperation<T>(StartLoad(path, typeid(T)));
    }

    // The assets folder: an installed "assets" next to the executable when there is one,
    // otherwise the source tree's.
    static const std::filesystem::path& AssetsDirectory();

private:
    static Object* LoadObject(const std::string& path, std::type_index type);
    static std::shared_ptr<AssetOperationState> StartLoad(const std::string& path, std::type_index type);
};

} // namespace Engine
