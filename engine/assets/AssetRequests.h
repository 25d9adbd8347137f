#pragma once
// Asset loads under way. A request's file is read on a worker thread; the frame loop calls
// DeliverCompleted once per frame, which makes the object and completes the operation on the
// main thread, never in the frame of the request. A failure is reported to the engine log and
// completes the operation without an asset.
// Where frames are the clock (headless runs), a read still running holds up the frame after
// its request instead: otherwise frames run back to back can outrun the reads, and a start-up
// times out in game time, or takes a different number of frames, on a slow or busy machine.
#include "engine/assets/AssetOperationState.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class AssetRequests {
public:
    // Worker thread: the bytes to make the asset from; throws with the reason of a failure.
    using Read = std::function<std::string()>;
    // Main thread: the asset made from the bytes, owned by whoever made it; throws on failure.
    using Make = std::function<Object*(const std::string& bytes)>;

    static void Start(std::shared_ptr<AssetOperationState> operation, Read read, Make make);
    // A load refused at once (unknown key, no loader): it fails with the reason, on a later frame
    // like any other.
    static void StartRefused(std::shared_ptr<AssetOperationState> operation, std::string reason);
    static void DeliverCompleted();
    // On: every request completes in the frame after it was made, waiting for its read.
    // Off (the default, for the window's real-time clock): a read completes when it is done.
    static void WaitForReads(bool on);
    static std::size_t PendingCount();
};

} // namespace Engine
