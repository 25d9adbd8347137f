#include "engine/routines/RoutineScheduler.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

bool RoutineHandle::IsRunning() const {
    auto locked = state.lock();
    return locked && !locked->ended;
}

namespace {
using StatePtr = std::shared_ptr<RoutineState>;
using HostRoutines = std::vector<StatePtr, RecyclingPool::Allocator<StatePtr>>;
using HostTable = std::unordered_map<const RoutineHost*, HostRoutines, std::hash<const RoutineHost*>,
                                     std::equal_to<>, RecyclingPool::Allocator<std::pair<const RoutineHost* const, HostRoutines>>>;

struct Schedule {
    std::vector<StatePtr> running;          // in start order
    std::vector<StatePtr> endOfFrame;       // waiting for this frame's end
    std::vector<StatePtr> fixedUpdate;      // waiting for the next physics step
    HostTable byHost;                       // in start order
    std::size_t endedSinceCompact = 0;
};

void End(RoutineState& state);

Schedule& State() {
    // Never destroyed: hosts may go after it.
    static ResettableStatic<Schedule> schedule([](Schedule& current) {
        auto dropped = std::move(current.running);
        current = Schedule{};
        for (auto& state : dropped) End(*state);
    });
    return *schedule;
}

// Removes an ended routine from its host's list.
void DetachFromHost(RoutineState& state) {
    RoutineHost* host = std::exchange(state.host, nullptr);
    if (!host) return;
    auto& byHost = State().byHost;
    auto owned = byHost.find(host);
    if (owned == byHost.end()) return;
    std::erase_if(owned->second, [&](const StatePtr& s) { return s.get() == &state; });
    if (owned->second.empty()) byHost.erase(owned);
}

void End(RoutineState& state) {
    if (state.ended) return;
    state.ended = true;
    ++State().endedSinceCompact;
    // Destroying the frames runs their destructors; keep them alive until the stack is gone.
    auto stack = std::move(state.stack);
    state.stack.clear();
    DetachFromHost(state);
}

struct WaitSetter {
    RoutineState& state;

    void operator()(std::nullptr_t) const { state.wait = RoutineWait::NextFrame; }
    void operator()(const WaitForNextFrame&) const { state.wait = RoutineWait::NextFrame; }
    // End-of-frame and fixed waits also join a list; Advance handles them.
    void operator()(const WaitForEndOfFrame&) const { state.wait = RoutineWait::EndOfFrame; }
    void operator()(const WaitForFixedUpdate&) const { state.wait = RoutineWait::FixedUpdate; }
    void operator()(const WaitForSeconds& wait) const {
        state.wait = RoutineWait::Seconds;
        state.resumeAt = Time::GameTimeExact() + wait.seconds;
    }
    void operator()(const WaitForSecondsRealtime& wait) const {
        state.wait = RoutineWait::Realtime;
        state.resumeAt = Time::RealtimeExact() + wait.seconds;
    }
    void operator()(const WaitUntil& wait) const {
        state.wait = RoutineWait::Until;
        state.predicate = wait.predicate;
    }
    void operator()(const WaitWhile& wait) const {
        state.wait = RoutineWait::While;
        state.predicate = wait.predicate;
    }
    void operator()(const std::shared_ptr<CustomYieldInstruction>& wait) const {
        state.wait = wait ? RoutineWait::Custom : RoutineWait::NextFrame;
        state.custom = wait;
    }
    // A null routine waits like nothing; a real one was pushed by Advance.
    void operator()(const std::shared_ptr<IRoutine>&) const { state.wait = RoutineWait::NextFrame; }
    void operator()(const RoutineHandle& handle) const {
        state.wait = RoutineWait::Handle;
        state.awaited = handle.State();
    }
};

// Steps the innermost routine and keeps going while routines nest or end, so a nested
// routine starts at once and an ended one resumes its parent in the same phase.
void Advance(const StatePtr& statePtr) {
    RoutineState& state = *statePtr;
    while (!state.ended) {
        if (state.stack.empty()) {
            End(state);
            return;
        }
        std::shared_ptr<IRoutine> top = state.stack.back();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (...) {
            Console::ReportCurrentException();
            End(state);
            return;
        }
        if (state.ended) return; // stopped from inside its own step
        if (!more) {
            state.stack.pop_back();
            continue;
        }
        const YieldValue& value = top->Current();
        if (auto nested = std::get_if<std::shared_ptr<IRoutine>>(&value); nested && *nested) {
            state.stack.push_back(*nested);
            continue;
        }
        state.yieldFrame = Time::FrameCount();
        state.predicate = nullptr;
        state.custom = nullptr;
        state.awaited.reset();
        std::visit(WaitSetter{state}, value);
        if (state.wait == RoutineWait::EndOfFrame) State().endOfFrame.push_back(statePtr);
        else if (state.wait == RoutineWait::FixedUpdate) State().fixedUpdate.push_back(statePtr);
        return;
    }
}

bool IsDue(RoutineState& state) {
    switch (state.wait) {
    case RoutineWait::NextFrame: return true;
    case RoutineWait::Seconds: return Time::TimeScale() != 0 && Time::GameTimeExact() >= state.resumeAt;
    case RoutineWait::Realtime: return Time::RealtimeExact() >= state.resumeAt;
    case RoutineWait::Until: return state.predicate();
    case RoutineWait::While: return !state.predicate();
    case RoutineWait::Custom: return !state.custom->KeepWaiting();
    case RoutineWait::Handle: {
        auto awaited = state.awaited.lock();
        return !awaited || awaited->ended;
    }
    case RoutineWait::EndOfFrame:
    case RoutineWait::FixedUpdate: return false;
    }
    return false;
}

// The list is walked from a kept copy and emptied, so routines waiting again join a list that
// keeps its capacity: a steady frame allocates nothing.
void RunWaitList(std::vector<StatePtr>& list, RoutineWait kind) {
    if (list.empty()) return;
    const WalkSnapshot due(list);
    list.clear();
    for (const auto& state : due)
        if (!state->ended && state->wait == kind) Advance(state);
}

void CompactRunning() {
    auto& schedule = State();
    if (schedule.endedSinceCompact == 0) return;
    std::erase_if(schedule.running, [](const StatePtr& s) { return s->ended; });
    schedule.endedSinceCompact = 0;
}
} // namespace

RoutineHandle RoutineScheduler::Start(RoutineHost& host, std::shared_ptr<IRoutine> routine) {
    if (!routine) return {};
    if (!host.CanStartRoutines()) {
        Console::Report(ConsoleSeverity::Error, "Routine couldn't be started because the game object '" +
                                                    host.RoutineHostName() + "' is inactive or destroyed.");
        return {};
    }
    auto state = RecyclingPool::MakeShared<RoutineState>();
    state->host = &host;
    state->stack.push_back(std::move(routine));
    State().byHost[&host].push_back(state);
    State().running.push_back(state);
    RoutineHandle handle(state);
    Advance(state);
    return handle;
}

void RoutineScheduler::Stop(RoutineHost& host, const RoutineHandle& handle) {
    auto state = handle.State().lock();
    if (state && state->host == &host) End(*state);
}

void RoutineScheduler::DropAll(RoutineHost& host) {
    auto& byHost = State().byHost;
    // Ending a routine runs destructors that may start routines on this host: repeat.
    for (auto owned = byHost.find(&host); owned != byHost.end(); owned = byHost.find(&host)) {
        auto dropped = std::move(owned->second);
        byHost.erase(owned);
        for (auto& state : dropped) {
            state->host = nullptr;
            End(*state);
        }
    }
}

std::size_t RoutineScheduler::CountOf(const RoutineHost& host) {
    auto owned = State().byHost.find(&host);
    return owned == State().byHost.end() ? 0 : owned->second.size();
}

void RoutineScheduler::RunRoutinePhase() {
    auto& schedule = State();
    const auto frame = Time::FrameCount();
    const std::size_t count = schedule.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An owning copy: a wait or a step may start routines and so move the list.
        const StatePtr keep = schedule.running[i];
        RoutineState& state = *keep;
        if (state.ended || state.yieldFrame >= frame) continue;
        bool due = false;
        try {
            due = IsDue(state);
        } catch (...) {
            Console::ReportCurrentException();
            End(state);
            continue;
        }
        if (due) Advance(keep);
    }
    CompactRunning();
}

void RoutineScheduler::RunEndOfFramePhase() {
    RunWaitList(State().endOfFrame, RoutineWait::EndOfFrame);
    CompactRunning();
}

void RoutineScheduler::RunFixedUpdatePhase() {
    RunWaitList(State().fixedUpdate, RoutineWait::FixedUpdate);
    CompactRunning();
}

std::size_t RoutineScheduler::RunningCount() {
    std::size_t count = 0;
    for (auto& state : State().running) count += !state->ended;
    return count;
}

} // namespace Engine
