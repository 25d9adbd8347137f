#pragma once
// A typed handle of an asynchronous asset load (catalogue or built-in resources). Copies
// share one load. Completion arrives on a later frame, on the main thread.
#include "engine/assets/AssetOperationState.h"

#include <functional>
#include <memory>

namespace Engine {

template <class T>
class AssetOperation {
public:
    AssetOperation() = default;
    explicit AssetOperation(std::shared_ptr<AssetOperationState> s) : state(std::move(s)) {}

    bool IsDone() const { return state && state->IsDone(); }
    // The load succeeded and its asset is still loaded.
    bool IsValid() const { return Result() != nullptr; }
    // The loaded asset, valid for the current call; null when there is none.
    T* Result() const { return state ? static_cast<T*>(state->Result()) : nullptr; }
    // The catalogue key or resource path.
    const std::string& DebugName() const { return state ? state->DebugName() : Empty(); }
    const std::string& Error() const { return state ? state->Error() : Empty(); }

    // Calls back at completion (at once when complete) with this operation.
    void OnCompleted(std::function<void(const AssetOperation&)> callback) const {
        if (!state) return;
        std::weak_ptr<AssetOperationState> weak = state;
        state->OnCompleted([weak, callback = std::move(callback)] {
            if (auto shared = weak.lock()) callback(AssetOperation(std::move(shared)));
        });
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<AssetOperationState> state;
};

} // namespace Engine
