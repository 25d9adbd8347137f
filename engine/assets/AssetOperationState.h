#pragma once
// The state of one asynchronous asset load, shared by its typed handles and the request
// that completes it. Completion happens on the main thread, from the frame loop.
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class AssetOperationState {
public:
    explicit AssetOperationState(std::string debugName) : debugName(std::move(debugName)) {}

    const std::string& DebugName() const { return debugName; }
    bool IsDone() const { return done; }
    // The loaded asset; null before completion, after a failure, and once it was unloaded.
    Object* Result() const { return result.Get(); }
    const std::string& Error() const { return error; }

    // Runs at completion, or at once when already complete.
    void OnCompleted(std::function<void()> callback);

    void Succeed(Object* asset);
    void Fail(std::string reason);

private:
    void Finish();

    std::string debugName;
    bool done = false;
    Ref<Object> result;
    std::string error;
    std::vector<std::function<void()>> callbacks;
};

} // namespace Engine
