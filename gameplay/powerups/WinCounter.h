#pragma once
// A win listener that a powerup holds while it is active: each win of the level adds one to
// a saved counter. Started at most once at a time; stopping twice is harmless.
#include "core/extensions/Delegate.h"

#include <functional>

namespace Kestro::Skyrondel::Powerups {

class WinCounter {
public:
    using Increment = std::function<void()>;

    explicit WinCounter(Increment increment) : increment(std::move(increment)) {}
    WinCounter(const WinCounter&) = delete;
    WinCounter& operator=(const WinCounter&) = delete;
    ~WinCounter() { Stop(); }

    void Start();
    void Stop();
    bool IsListening() const { return static_cast<bool>(listener); }

private:
    Increment increment;
    Extensions::Delegate listener;
};

} // namespace Kestro::Skyrondel::Powerups
