/*
 * Runs the frame and keeps the application's target rate, pause flag and quit event in one
 * resettable state. Step passes control from service to service and keeps nothing of its own
 * between frames. Pause, focus and quit are separate entries that go straight to the behaviours of
 * active objects.
 */
#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetRequests.h"
#include "engine/base/Object.h"
#include "engine/base/ResettableStatic.h"
#include "engine/input/InputPhase.h"
#include "engine/physics/PhysicsPhase.h"
#include "engine/render/DrawPipeline.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/FrameService.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutPhase.h"

namespace Engine {
namespace {
constexpr int DefaultFrameRate = 60;

struct RuntimeState {
    int targetFrameRate = DefaultFrameRate;
    bool paused = false;
    bool quitDone = false;
    Event<> quitting;
};

RuntimeState& State() {
    // The reset writes into the existing state field by field, so a new field needs its own line
    // here.
    static ResettableStatic<RuntimeState> state([](RuntimeState& current) {
        current.targetFrameRate = DefaultFrameRate;
        current.paused = false;
        current.quitDone = false;
        current.quitting.Clear();
    });
    return *state;
}

} // namespace

void Runtime::Step(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    SceneManager::ApplyPendingLoad();
    BehaviourRegistry::RunStarts();
    // A frame may hold no fixed step or several; fixed-update waits resume within the step whose
    // physics has just run.
    while (Time::BeginFixedStepIfDue()) {
        BehaviourRegistry::RunFixedUpdate();
        PhysicsPhase::RunFixedStep();
        RoutineScheduler::RunFixedUpdatePhase();
        Time::EndFixedStep();
    }
    InputPhase::Run();
    AssetRequests::DeliverCompleted();
    FrameServices::Run(FrameSlot::HttpPolling);
    BehaviourRegistry::RunUpdate();
    RoutineScheduler::RunRoutinePhase();
    FrameServices::Run(FrameSlot::Timers);
    BehaviourRegistry::RunLateUpdate();
    LayoutPhase::Run();
    DrawPipeline::DrawFrame();
    RoutineScheduler::RunEndOfFramePhase();
    Object::FlushDestructions();
    // Destruction leaves gaps in the registry's lists, so this follows it, at a point where no
    // walk relies on the indices.
    BehaviourRegistry::Compact();
}

int Runtime::TargetFrameRate() { return State().targetFrameRate; }

void Runtime::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : DefaultFrameRate;
}

void Runtime::ApplicationPause(bool paused) {
    // Stored first, so IsPaused already gives the new value inside the callbacks.
    State().paused = paused;
    BehaviourRegistry::ForEachOnActiveObject([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::ApplicationFocus(bool focused) {
    BehaviourRegistry::ForEachOnActiveObject([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::ApplicationQuit() {
    auto& state = State();
    if (state.quitDone) return;
    // Set before the callbacks, so a behaviour that asks to quit from its OnApplicationQuit
    // returns above instead of starting a second round.
    state.quitDone = true;
    BehaviourRegistry::ForEachOnActiveObject([](Behaviour& b) { b.OnApplicationQuit(); });
    state.quitting.Raise();
}

bool Runtime::IsPaused() { return State().paused; }

Event<>& Runtime::Quitting() { return State().quitting; }

} // namespace Engine
