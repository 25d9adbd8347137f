#pragma once
// A win listener that a powerup holds while it is active: each win of the level adds one to
// a saved counter. Started at most once at a time; stopping twice is harmless.
#include "config/variables/ConfigMapping.h"
#include "core/extensions/Delegate.h"

#include <cstdint>

namespace Kestro::Skyrondel::Powerups {

class WinCounter {
public:
    using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
    using Getter = std::int32_t (Mapping::*)() const;
    using Setter = void (Mapping::*)(std::int32_t);

    WinCounter(Getter get, Setter set) : get(get), set(set) {}
    WinCounter(const WinCounter&) = delete;
    WinCounter& operator=(const WinCounter&) = delete;
    ~WinCounter() { Stop(); }

    void Start();
    void Stop();
    bool IsListening() const { return static_cast<bool>(listener); }

private:
    Getter get;
    Setter set;
    Extensions::Delegate listener;
};

} // namespace Kestro::Skyrondel::Powerups
