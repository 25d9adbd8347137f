#pragma once
// The frame loop. One Step runs one frame in this order: clocks; pending scene load;
// Start; each due fixed step (FixedUpdate, physics, fixed-update routines); input;
// Update; routines; LateUpdate; layout (always) and drawing (when a renderer is
// installed); end-of-frame routines; deferred
// destructions. Tests drive frames with Step and fixed deltas; the application drives it
// from its window loop, paced at the target frame rate.
#include "engine/base/Event.h"

#include <functional>

namespace Engine {

class Runtime {
public:
    // The parts of a frame that other engine modules provide; empty ones are skipped.
    struct Phases {
        std::function<void()> physicsStep; // one fixed step, contact callbacks included
        std::function<void()> input;
        std::function<void()> layout;
        std::function<void()> draw;
    };

    static void Step(float unscaledDelta);
    static Phases& FramePhases();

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
