#pragma once
// Process-wide statics (singleton slots, static events, managers, clocks) register a reset
// here; the test fixture calls ResetAll before each test so tests do not leak into each
// other. Resets run in the reverse order of registration, so what registered late (and may
// refer to what came earlier) is cleared first.
#include <functional>

namespace Engine {

class StaticReset {
public:
    // Returns true so it can initialise a static flag: `static bool r = StaticReset::Register(...)`.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

} // namespace Engine
