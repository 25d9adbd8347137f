/*
 * Moves each load through two stages: a reader on its own thread fills a future, then
 * DeliverCompleted on the frame loop takes the due requests out of the pending list and completes
 * them. Refusals use the same route with a reader that throws. The pending list has no lock, so
 * starting and delivering belong on one thread; only the reader runs elsewhere.
 */
#include "engine/assets/AssetRequests.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/time/Time.h"

#include <chrono>
#include <future>
#include <vector>

namespace Engine {
namespace {
struct Pending {
    std::shared_ptr<AssetOperationState> operation;
    std::future<std::string> bytes;
    AssetRequests::Make make;
    std::int64_t requestFrame = 0;

    // A request made in frame 10 is first due in frame 11, even if its read ended at once. With
    // waitForRead the future is not polled, and get() in Complete blocks until the bytes are
    // there.
    bool Due(bool waitForRead) const {
        return requestFrame < Time::FrameCount() &&
               (waitForRead || bytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    }
};

bool& WaitingForReads() {
    static ResettableStatic<bool> waiting(false);
    return *waiting;
}

std::vector<Pending>& PendingRequests() {
    // A reset waits for reads still running: each future's destructor joins its thread.
    static ResettableStatic<std::vector<Pending>> pending([](std::vector<Pending>& list) { list.clear(); });
    return *pending;
}

std::string ReasonOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error of unknown kind";
    }
}

void Complete(Pending& request) {
    auto& operation = *request.operation;
    std::string reason;
    try {
        // get() rethrows what the reader threw, so a failed read, a throwing maker and a null
        // result all reach the one report below.
        if (Object* asset = request.make(request.bytes.get())) {
            operation.Succeed(asset);
            return;
        }
        reason = "nothing was made from it";
    } catch (...) {
        reason = ReasonOf(std::current_exception());
    }
    // The log entry comes first because Fail takes the reason by move.
    Console::Report(ConsoleSeverity::Error, "Couldn't load asset '" + operation.DebugName() + "': " + reason);
    operation.Fail(std::move(reason));
}
} // namespace

void AssetRequests::Start(std::shared_ptr<AssetOperationState> operation, Read read, Make make) {
    // The async policy matters: a deferred read would never show as ready in Due, and would run on
    // the main thread inside get().
    PendingRequests().push_back(
        Pending{std::move(operation), std::async(std::launch::async, std::move(read)), std::move(make), Time::FrameCount()});
}

void AssetRequests::StartRefused(std::shared_ptr<AssetOperationState> operation, std::string reason) {
    // The reader throws the reason, so the refusal surfaces in Complete as a failed read would,
    // and this maker is never called.
    Start(
        std::move(operation), [reason = std::move(reason)]() -> std::string { throw KeyNotFoundException(reason); },
        [](const std::string&) -> Object* { return nullptr; });
}

void AssetRequests::DeliverCompleted() {
    auto& pending = PendingRequests();
    // Taken out first: completions may start new requests.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->Due(WaitingForReads())) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : due) Complete(request);
}

void AssetRequests::WaitForReads(bool on) { WaitingForReads() = on; }

std::size_t AssetRequests::PendingCount() { return PendingRequests().size(); }

} // namespace Engine
