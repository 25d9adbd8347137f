/*
 * Holds the one User of the process and turns a change of either diamond count into an event with
 * the new value and the difference.
 */
#include "config/playerdata/User.h"

#include "config/playerdata/SecurePrefs.h"
#include "config/playerdata/WrappingInt.h"
#include "engine/base/StaticReset.h"

#include <memory>

namespace Kestro::Skyrondel {

User::ChangeEvent User::OnDiamondCountChanged;
User::ChangeEvent User::OnShownDiamondsChanged;

namespace {

std::unique_ptr<User>& CurrentSlot() {
    static std::unique_ptr<User> current;
    return current;
}

// Exists for its initialiser, which registers the reset at start-up. After a reset, references
// from Current() dangle, handlers are gone and the next User shows 0.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    CurrentSlot().reset();
    User::OnDiamondCountChanged.Clear();
    User::OnShownDiamondsChanged.Clear();
});

} // namespace

User& User::Current() {
    std::unique_ptr<User>& current = CurrentSlot();
    if (!current) current = std::make_unique<User>();
    return *current;
}

std::int32_t User::DiamondCount() const {
    return Serialization::SecurePrefs::Get<std::int32_t>(DIAMOND_COUNT_KEY, 0);
}

void User::SetDiamondCount(std::int32_t value) {
    // Read before the write, or the change would come out as 0. Going from 50 to 30 raises (30,
    // -20).
    std::int32_t old = DiamondCount();
    Serialization::SecurePrefs::Set(DIAMOND_COUNT_KEY, value, true);
    OnDiamondCountChanged.Raise(value, WrappingSubtract(value, old));
}

void User::SetShownCount(std::int32_t value) {
    std::int32_t old = shownCount;
    shownCount = value;
    OnShownDiamondsChanged.Raise(value, WrappingSubtract(value, old));
}

} // namespace Kestro::Skyrondel
