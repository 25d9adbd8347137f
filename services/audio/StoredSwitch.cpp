/*
 * Keeps one optional as the switch's working copy, so Set compares against memory and later reads
 * skip the store.
 */
#include "services/audio/StoredSwitch.h"

#include "config/playerdata/SecurePrefs.h"

namespace Kestro::Skyrondel::Audio {

using Serialization::SecurePrefs;

bool StoredSwitch::Get() {
    if (!cached) cached = SecurePrefs::Get(key, true);
    return *cached;
}

void StoredSwitch::Set(bool value) {
    if (cached == value) return;
    cached = value;
    // The cache already holds the new value, so a listener calling Get sees it.
    changed.Raise(value);
    SecurePrefs::Set(key, Engine::Box(value), true);
}

} // namespace Kestro::Skyrondel::Audio
