#include "engine/assets/AssetOperationState.h"

#include "engine/base/Console.h"

namespace Engine {

void AssetOperationState::OnCompleted(std::function<void()> callback) {
    if (done) callback();
    else callbacks.push_back(std::move(callback));
}

void AssetOperationState::Succeed(Object* asset) {
    result = asset;
    Finish();
}

void AssetOperationState::Fail(std::string reason) {
    error = std::move(reason);
    Finish();
}

void AssetOperationState::Finish() {
    done = true;
    auto waiting = std::move(callbacks);
    callbacks.clear();
    // One listener's fault must not keep the others from hearing of the load.
    for (auto& callback : waiting) Console::Guard(callback);
}

} // namespace Engine
