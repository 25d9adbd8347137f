#pragma once
// A lazy sequence that can be walked again: each walk runs a fresh generator, so work done
// while walking (callbacks, random keys) happens once per walk.
#include "engine/base/Generator.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

namespace Kestro::Skyrondel::Utility::Extensions {

template <class T>
class LazySequence {
public:
    using WalkFactory = std::function<Engine::Generator<T>()>;

    // Owns the walk's generator, so the walk's frame (and whatever it holds) ends with it.
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(Engine::Generator<T> walk) : generator(std::move(walk)), position(generator.begin()) {}

        const T& operator*() const { return *position; }
        iterator& operator++() {
            ++position;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return position == std::default_sentinel; }

    private:
        Engine::Generator<T> generator;
        typename Engine::Generator<T>::iterator position;
    };

    explicit LazySequence(WalkFactory makeWalk) : makeWalk(std::move(makeWalk)) {}

    iterator begin() const { return iterator(makeWalk()); }
    std::default_sentinel_t end() const { return {}; }

private:
    WalkFactory makeWalk;
};

} // namespace Kestro::Skyrondel::Utility::Extensions
