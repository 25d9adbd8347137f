#pragma once
// An asset loaded from the catalogue by key, which a later Load replaces. The replaced
// asset goes back to the catalogue and the Replaced listeners hear of each replacement.
// Of overlapping loads the latest request decides the asset, whichever completes last;
// an earlier one's asset, and the asset of a load that completes after the handle is gone,
// is released at once. A handle that is dropped keeps its current asset loaded.
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Console.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Kestro::Skyrondel::Utility::ResourceManagement {

template <class T>
class ReplaceableAsset {
public:
    using Listener = std::function<void(T*)>;

    ReplaceableAsset() = default;
    explicit ReplaceableAsset(const std::string& name) { Load(name); }
    ReplaceableAsset(ReplaceableAsset&& other) noexcept : state(std::exchange(other.state, std::make_shared<State>())) {}
    ReplaceableAsset& operator=(ReplaceableAsset&& other) noexcept {
        std::swap(state, other.state);
        return *this;
    }
    ReplaceableAsset(const ReplaceableAsset&) = delete;
    ReplaceableAsset& operator=(const ReplaceableAsset&) = delete;

    void Load(const std::string& name) {
        const std::uint64_t request = ++state->latestRequest;
        std::weak_ptr<State> handle = state;
        Engine::AssetCatalogue::LoadAsync<T>(name).OnCompleted(
            [handle, request](const Engine::AssetOperation<T>& operation) { Complete(handle.lock(), request, operation); });
    }

    // The current asset, valid for the current call; null before the first load completes.
    T* Asset() const { return state->asset.Get(); }
    operator T*() const { return Asset(); }

    // Subscribes and calls the listener at once with the current asset.
    Engine::EventToken AddReplaced(Listener listener) {
        Engine::EventToken token = state->replaced.Add(listener);
        listener(Asset());
        return token;
    }
    bool RemoveReplaced(Engine::EventToken token) { return state->replaced.Remove(token); }
    // The plain listener list: subscribing here calls nothing until the next replacement.
    Engine::Event<T*>& ReplacedListeners() { return state->replaced; }

private:
    struct State {
        Engine::Ref<T> asset;
        Engine::Event<T*> replaced;
        std::uint64_t latestRequest = 0;
    };

    static void Complete(const std::shared_ptr<State>& state, std::uint64_t request,
                         const Engine::AssetOperation<T>& operation) {
        if (!state || request != state->latestRequest) {
            Engine::AssetCatalogue::Release(operation.Result());
            return;
        }
        if (!operation.IsValid()) {
            Engine::Console::Report(Engine::ConsoleSeverity::Warning, "Failed to load: " + operation.DebugName());
            return;
        }
        if (state->asset.Exists()) Engine::AssetCatalogue::Release(state->asset.Get());
        state->asset = operation.Result();
        if (!state->replaced.Empty()) state->replaced.Raise(state->asset.Get());
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Kestro::Skyrondel::Utility::ResourceManagement
