#pragma once
// A switch the player sets (music, sound effects): read from the secure preference store on
// first use (on when never stored), then cached for the whole run; a new value is announced
// to the listeners first and then stored, with the store saved at once.
#include "engine/base/Event.h"

#include <optional>
#include <string>

namespace Kestro::Skyrondel::Audio {

class StoredSwitch {
public:
    StoredSwitch(std::string key, Engine::Event<bool>& changed) : key(std::move(key)), changed(changed) {}

    bool Get();
    // Nothing happens when the switch already holds the value.
    void Set(bool value);
    // Forgets the cached value, so the next read goes to the store again.
    void Forget() { cached.reset(); }

private:
    std::string key;
    Engine::Event<bool>& changed;
    std::optional<bool> cached;
};

} // namespace Kestro::Skyrondel::Audio
