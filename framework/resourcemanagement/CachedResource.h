#pragma once
// A built-in resource by path, cached after the first load and loaded again by path once
// the cached object has been destroyed. An optional preload fills the cache on a later
// frame unless a read has filled it first. The handle may go before its preload completes.
#include "engine/assets/Resources.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::ResourceManagement {

template <class T>
class CachedResource {
public:
    explicit CachedResource(std::string path, bool asyncPreload = false)
        : path(std::move(path)), resource(std::make_shared<Engine::Ref<T>>()) {
        if (!asyncPreload) return;
        std::weak_ptr<Engine::Ref<T>> cache = resource;
        Engine::Resources::LoadAsync<T>(this->path).OnCompleted([cache](const Engine::AssetOperation<T>& operation) {
            auto cached = cache.lock();
            if (cached && !cached->Exists()) *cached = operation.Result();
        });
    }

    // The cached resource, valid for the current call; null when there is none at the path.
    T* Resource() {
        if (!resource->Exists()) *resource = Engine::Resources::Load<T>(path);
        return resource->Get();
    }
    operator T*() { return Resource(); }

    const std::string& Path() const { return path; }

private:
    std::string path;
    std::shared_ptr<Engine::Ref<T>> resource;
};

} // namespace Kestro::Skyrondel::Utility::ResourceManagement
