#pragma once
// A button stand-in with a click event, and a stopwatch clock that tests move by hand.
#include "framework/timing/Stopwatch.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace SequenceFixture {

class FakeButton : public Engine::Behaviour {
public:
    Engine::Event<>& OnClick() { return clicks; }
    void Click() { clicks.Raise(); }

private:
    Engine::Event<> clicks;
};

// Installs itself as the stopwatch clock; the per-test reset takes it out again.
class ManualClock {
public:
    ManualClock() {
        Kestro::Skyrondel::Utility::Timing::Stopwatch::SetClock([seconds = seconds] { return *seconds; });
    }
    void AdvanceMilliseconds(double ms) { *seconds += ms / 1000.0; }

private:
    std::shared_ptr<double> seconds = std::make_shared<double>(0.0);
};

} // namespace SequenceFixture
