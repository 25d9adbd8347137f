#pragma once
// The player's diamond wallet: the real count, kept in the secure preferences and written
// on every change, and the shown count, which the diamond counter displays while collected
// diamonds are still on their way to it. Both events pass the new value and the change
// (ValueChangedRelative<int>); the count has no lower bound, the shop guards purchases.
#include "core/utility/ValueChanged.h"
#include "engine/base/Event.h"

#include <cstdint>

namespace Kestro::Skyrondel {

class User {
public:
    static constexpr const char* DIAMOND_COUNT_KEY = "user_diamond_count";

    using ChangeEvent = Engine::Event<std::int32_t, std::int32_t>;
    static_assert(std::is_same_v<ChangeEvent::Handler, Utility::ValueChangedRelative<std::int32_t>>);

    static User& Current();

    std::int32_t DiamondCount() const;
    // Writes "sp" at once when the count differs; raises OnDiamondCountChanged always.
    void SetDiamondCount(std::int32_t value);

    std::int32_t ShownCount() const { return shownCount; }
    void SetShownCount(std::int32_t value);
    void ShowAllDiamonds() { SetShownCount(DiamondCount()); }

    static ChangeEvent OnDiamondCountChanged;
    static ChangeEvent OnShownDiamondsChanged;

private:
    std::int32_t shownCount = 0;
};

} // namespace Kestro::Skyrondel
