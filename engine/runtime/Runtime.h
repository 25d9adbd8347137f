#pragma once
// The frame loop. One Step runs one frame, calling each service by name in this order:
//   1. Time::BeginFrame                         clocks
//   2. SceneManager::ApplyPendingLoad           the scene load asked for last frame
//   3. BehaviourRegistry::RunStarts             Start of the behaviours not yet started
//   4. for each fixed step due:
//        BehaviourRegistry::RunFixedUpdate
//        PhysicsPhase::RunFixedStep             world step, then its contacts
//        RoutineScheduler::RunFixedUpdatePhase  fixed-update waits
//   5. InputPhase::Run                          pointer events of this frame
//   6. AssetRequests::DeliverCompleted          asset loads that finished
//   7. FrameServices::Run(HttpPolling)          HTTP transfers move on
//   8. BehaviourRegistry::RunUpdate
//   9. RoutineScheduler::RunRoutinePhase       routines, tweens among them
//  10. FrameServices::Run(Timers)               timers
//  11. BehaviourRegistry::RunLateUpdate
//  12. LayoutPhase::Run                         always, headless too
//  13. DrawPipeline::DrawFrame                  nothing when no renderer is installed
//  14. RoutineScheduler::RunEndOfFramePhase     end-of-frame waits
//  15. Object::FlushDestructions, BehaviourRegistry::Compact
// A service that is absent skips itself. Tests drive frames with Step and fixed deltas; the
// application drives it from its window loop, paced at the target frame rate.
#include "engine/base/Event.h"

namespace Engine {

class Runtime {
public:
    static void Step(float unscaledDelta);

    static int TargetFrameRate();
    // Frames per second for pacing; 0 or less means as fast as the display allows (60).
    static void SetTargetFrameRate(int framesPerSecond);

    // Window events, passed to the behaviours of active objects.
    static void ApplicationPause(bool paused);
    static void ApplicationFocus(bool focused);
    // OnApplicationQuit of the behaviours, then Quitting; once per run.
    static void ApplicationQuit();
    static bool IsPaused();
    static Event<>& Quitting();
};

} // namespace Engine
