#pragma once
// Shuffle, pick from, fill and visit lists. Random draws come from the engine's random
// source, which tests seed.
#include "core/collections/ListIndex.h"
#include "core/kestro/extensions/ArrayExtensions.h"
#include "engine/base/Random.h"

#include <utility>
#include <vector>

namespace Kestro::Extensions {

class ListExtensions {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) { ShuffleEngineRandom(list); }

    // Each item ends up at every place with equal chance.
    template <class T>
    static void ShuffleEngineRandom(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = Engine::Random::Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    template <class T>
    static std::vector<T> ShuffledEngineRandom(const std::vector<T>& list) {
        std::vector<T> shuffled = list;
        ShuffleEngineRandom(shuffled);
        return shuffled;
    }

    // Throws Engine::ArgumentOutOfRangeException for an empty list.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        return list[Skyrondel::Utility::Collections::CheckedListIndex(index, list.size())];
    }

    // Replaces each existing element with a default one; the count stays.
    template <class T>
    static std::vector<T>& Initialize(std::vector<T>& list) {
        return Initialize(list, [] { return T{}; });
    }

    template <class T, class Assignment>
    static std::vector<T>& Initialize(std::vector<T>& list, Assignment assignment) {
        return ArrayExtensions::InitializeValue<std::vector<T>>(list, assignment);
    }

    // action(item, index) while index is below the current count, so items the action
    // appends are visited too. The action gets a copy: appending may move the elements.
    template <class T, class Action>
    static std::vector<T>& ForEach(std::vector<T>& list, Action action) {
        for (std::size_t index = 0; index < list.size(); ++index) {
            T item = list[index];
            action(item, static_cast<int>(index));
        }
        return list;
    }
};

} // namespace Kestro::Extensions
