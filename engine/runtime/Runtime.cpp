#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetRequests.h"
#include "engine/base/StaticReset.h"
#include "engine/input/InputPhase.h"
#include "engine/physics/PhysicsPhase.h"
#include "engine/render/DrawPipeline.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutPhase.h"

namespace Engine {
namespace {
constexpr int DefaultFrameRate = 60;

struct RuntimeState {
    Runtime::Phases phases;
    int targetFrameRate = DefaultFrameRate;
    bool paused = false;
    bool quitDone = false;
    Event<> quitting;
};

RuntimeState& State() {
    static RuntimeState& state = *new RuntimeState;
    static bool registered = StaticReset::Register([] {
        state.phases = {};
        state.targetFrameRate = DefaultFrameRate;
        state.paused = false;
        state.quitDone = false;
        state.quitting.Clear();
    });
    (void)registered;
    return state;
}

void RunIfSet(const std::function<void()>& phase) {
    if (phase) phase();
}
} // namespace

void Runtime::Step(float unscaledDelta) {
    auto& phases = State().phases;
    Time::BeginFrame(unscaledDelta);
    SceneManager::ApplyPendingLoad();
    BehaviourRegistry::RunStarts();
    while (Time::BeginFixedStepIfDue()) {
        BehaviourRegistry::Run<&Behaviour::FixedUpdate>();
        PhysicsPhase::RunFixedStep();
        RunIfSet(phases.physicsStep);
        RoutineScheduler::RunFixedUpdatePhase();
        Time::EndFixedStep();
    }
    InputPhase::Run();
    RunIfSet(phases.input);
    AssetRequests::DeliverCompleted();
    BehaviourRegistry::Run<&Behaviour::Update>();
    RoutineScheduler::RunRoutinePhase();
    BehaviourRegistry::Run<&Behaviour::LateUpdate>();
    RunIfSet(phases.layout);
    LayoutPhase::Run();
    RunIfSet(phases.draw);
    DrawPipeline::DrawFrame();
    RoutineScheduler::RunEndOfFramePhase();
    Object::FlushDestructions();
    BehaviourRegistry::Compact();
}

Runtime::Phases& Runtime::FramePhases() { return State().phases; }

int Runtime::TargetFrameRate() { return State().targetFrameRate; }

void Runtime::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : DefaultFrameRate;
}

void Runtime::ApplicationPause(bool paused) {
    State().paused = paused;
    BehaviourRegistry::ForEachOnActiveObject([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::ApplicationFocus(bool focused) {
    BehaviourRegistry::ForEachOnActiveObject([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::ApplicationQuit() {
    auto& state = State();
    if (state.quitDone) return;
    state.quitDone = true;
    BehaviourRegistry::ForEachOnActiveObject([](Behaviour& b) { b.OnApplicationQuit(); });
    state.quitting.Raise();
}

bool Runtime::IsPaused() { return State().paused; }

Event<>& Runtime::Quitting() { return State().quitting; }

} // namespace Engine
