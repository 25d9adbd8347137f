#pragma once
// A copy of a list taken for a walk whose steps may change the list. Walks nest (a step may
// walk again), so each live snapshot borrows a buffer of its own from a kept stack and gives
// it back, capacity and all, when it goes: a steady frame's walks allocate nothing.
//
//     for (const auto& child : WalkSnapshot(children)) child->Refresh();
#include "engine/base/ResettableStatic.h"

#include <vector>

namespace Engine {

template <class T>
class WalkSnapshot {
public:
    template <class Range>
    explicit WalkSnapshot(const Range& source) {
        auto& spare = Spare();
        if (!spare.empty()) {
            items = std::move(spare.back());
            spare.pop_back();
        }
        items.assign(std::begin(source), std::end(source));
    }
    ~WalkSnapshot() {
        items.clear();
        Spare().push_back(std::move(items));
    }
    WalkSnapshot(const WalkSnapshot&) = delete;
    WalkSnapshot& operator=(const WalkSnapshot&) = delete;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    static std::vector<std::vector<T>>& Spare() {
        static ResettableStatic<std::vector<std::vector<T>>> spare;
        return *spare;
    }

    std::vector<T> items;
};

template <class Range>
WalkSnapshot(const Range&) -> WalkSnapshot<typename Range::value_type>;

} // namespace Engine
