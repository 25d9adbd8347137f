#pragma once
// Walking helpers over any sequence: run an action on each item now or while walking, force a
// lazy sequence to run, shuffle and pick at random. A walk that an action leaves by throwing
// still ends (its iterator's destructor releases it).
//
// Lazy results keep an lvalue collection by reference (it must outlive the result) and take
// an rvalue collection into themselves.
#include "core/extensions/LazySequence.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <utility>
#include <vector>

namespace Kestro::Skyrondel::Utility::Extensions {

class EnumerableExtension {
public:
    template <std::ranges::input_range Collection, class Callback>
    static Collection Each(Collection&& collection, Callback callback) {
        for (auto&& item : collection) callback(item);
        return std::forward<Collection>(collection);
    }

    template <std::ranges::input_range Collection, class Callback>
    static auto EachStep(Collection&& collection, Callback callback) {
        using Item = std::ranges::range_value_t<Collection>;
        auto held = Hold(std::forward<Collection>(collection));
        return LazySequence<Item>([held, callback] { return EachStepWalk<Item>(held, callback); });
    }

    template <std::ranges::input_range Collection>
    static Collection Finish(Collection&& collection) {
        End(collection);
        return std::forward<Collection>(collection);
    }

    template <std::ranges::input_range Collection>
    static void End(Collection&& collection) {
        for (auto&& item : collection) (void)item;
    }

    // The items ordered by keys drawn from one generator made from seed; each walk draws
    // fresh keys from it, so a second walk gives another order. Equal keys keep input order.
    template <std::ranges::input_range Collection>
    static auto Shuffle(Collection&& collection, int seed) {
        using Item = std::ranges::range_value_t<Collection>;
        auto held = Hold(std::forward<Collection>(collection));
        auto generator = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(seed));
        return LazySequence<Item>([held, generator] { return ShuffleWalk<Item>(held, generator); });
    }

    // Shuffle with a seed drawn from the engine's random source.
    template <std::ranges::input_range Collection>
    static auto Shuffle(Collection&& collection) {
        return Shuffle(std::forward<Collection>(collection), Engine::Random::Range(0, INT_MAX));
    }

    // A random item, drawn from the engine's play stream or the given one; the default value
    // for an empty collection. It is the first item of Shuffle(collection, seed) for a seed
    // drawn from that stream (the same keys) but without the list: the item of the lowest key,
    // the earlier of equals.
    template <std::ranges::input_range Collection>
    static std::ranges::range_value_t<Collection> Random(Collection&& collection) {
        return Random(std::forward<Collection>(collection), Engine::Random::Play());
    }
    template <std::ranges::input_range Collection>
    static std::ranges::range_value_t<Collection> Random(Collection&& collection, Engine::RandomStream& stream) {
        using Item = std::ranges::range_value_t<Collection>;
        std::mt19937 generator(static_cast<std::uint32_t>(stream.Range(0, INT_MAX)));
        std::optional<Item> first;
        int lowest = 0;
        for (auto&& item : collection) {
            const int key = static_cast<int>(generator() >> 1);
            if (!first || key < lowest) {
                first = item;
                lowest = key;
            }
        }
        return first ? std::move(*first) : Item{};
    }

private:
    template <class Collection>
    static std::shared_ptr<std::remove_reference_t<Collection>> Hold(Collection&& collection) {
        if constexpr (std::is_lvalue_reference_v<Collection>) {
            // Not owned: points at the caller's collection.
            return std::shared_ptr<std::remove_reference_t<Collection>>(std::shared_ptr<void>(), &collection);
        } else {
            return std::make_shared<Collection>(std::move(collection));
        }
    }

    template <class Item, class Held, class Callback>
    static Engine::Generator<Item> EachStepWalk(Held held, Callback callback) {
        for (auto&& item : *held) {
            callback(item);
            co_yield item;
        }
    }

    template <class Item, class Held>
    static Engine::Generator<Item> ShuffleWalk(Held held, std::shared_ptr<std::mt19937> generator) {
        std::vector<std::pair<int, Item>> keyed;
        for (auto&& item : *held) keyed.emplace_back(static_cast<int>((*generator)() >> 1), item);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : keyed) co_yield std::move(entry.second);
    }
};

} // namespace Kestro::Skyrondel::Utility::Extensions
