#pragma once
// A predicted shot handed to a ball at launch: an enumerator over its own copy of the bounce
// list, so a later prediction cannot change a path already being followed.
#include <cstddef>
#include <vector>

#include "gameplay/player/Bounce.h"

namespace Kestro::Skyrondel::PlayerManagement {

class Path {
public:
    Path() = default;
    explicit Path(std::vector<Bounce> bounces) : bounceList(std::move(bounces)) {}

    // Advances to the next bounce; false once past the last. Starts before the first.
    bool MoveNext() {
        if (bounceEnumerator == BEFORE_FIRST) bounceEnumerator = 0;
        else if (bounceEnumerator < bounceList.size()) ++bounceEnumerator;
        return bounceEnumerator < bounceList.size();
    }
    // The bounce the enumerator stands on; only valid after a MoveNext that returned true.
    const Bounce& Current() const { return bounceList.at(bounceEnumerator); }
    void Reset() { bounceEnumerator = BEFORE_FIRST; }
    void Dispose() { bounceEnumerator = bounceList.size(); }
    void Add(const Bounce& bounce) { bounceList.push_back(bounce); }

    const std::vector<Bounce>& Bounces() const { return bounceList; }

private:
    static constexpr std::size_t BEFORE_FIRST = static_cast<std::size_t>(-1);
    std::vector<Bounce> bounceList;
    std::size_t bounceEnumerator = BEFORE_FIRST;
};

} // namespace Kestro::Skyrondel::PlayerManagement
