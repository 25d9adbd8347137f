#pragma once
// A list that may be changed while it is walked. Changes reach the main list at once; walks
// read a copy that is brought level with the main list when the last open walk ends, so a
// walk never sees its own list move under it. All walks of one list share one cursor, which
// keeps walking free of allocation (and means a nested walk moves the outer walk's position).
#include "core/collections/ListIndex.h"
#include "engine/base/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class DualList {
public:
    // The one walk cursor of a list. Begin a walk with GetEnumerator, step it with MoveNext and
    // Current, and end it with Dispose exactly once.
    class Enumerator {
    public:
        explicit Enumerator(DualList& owner) : list(&owner) {}
        Enumerator(const Enumerator&) = delete;
        Enumerator& operator=(const Enumerator&) = delete;

        const T& Current() const { return list->enumerationList[CheckedListIndex(index, list->enumerationList.size())]; }
        bool MoveNext() {
            int size = static_cast<int>(list->enumerationList.size());
            if (index < size) ++index; // stays at one past the end rather than counting on
            return index < size;
        }
        void Reset() { index = -1; }
        void Dispose() { list->ReleaseEnumeratorLock(); }
        bool IsReset() const { return index == -1; }

    private:
        DualList* list;
        int index = -1;
    };

    // Range-for support: begin() opens a walk, and the iterator owns it, so the walk ends when
    // the loop ends or is left early (break, return, exception).
    class WalkIterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        WalkIterator() = default;
        explicit WalkIterator(Enumerator& cursor) : enumerator(&cursor) { atItem = enumerator->MoveNext(); }
        WalkIterator(WalkIterator&& other) noexcept
            : enumerator(std::exchange(other.enumerator, nullptr)), atItem(other.atItem) {}
        WalkIterator& operator=(WalkIterator&& other) noexcept {
            if (this != &other) {
                End();
                enumerator = std::exchange(other.enumerator, nullptr);
                atItem = other.atItem;
            }
            return *this;
        }
        ~WalkIterator() { End(); }

        const T& operator*() const { return enumerator->Current(); }
        WalkIterator& operator++() {
            atItem = enumerator->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return enumerator == nullptr || !atItem; }

    private:
        void End() {
            if (enumerator != nullptr) std::exchange(enumerator, nullptr)->Dispose();
        }

        Enumerator* enumerator = nullptr;
        bool atItem = false;
    };

    DualList() : enumerator(*this) {}
    explicit DualList(int capacity) : enumerator(*this) {
        if (capacity < 0)
            throw Engine::ArgumentOutOfRangeException("Non-negative number required. (Parameter 'capacity')");
        mainList.reserve(static_cast<std::size_t>(capacity));
        enumerationList.reserve(static_cast<std::size_t>(capacity));
    }
    DualList(std::initializer_list<T> items) : mainList(items), enumerationList(mainList), enumerator(*this) {}
    template <std::ranges::input_range Collection>
        requires std::convertible_to<std::ranges::range_reference_t<Collection>, T> &&
                 (!std::same_as<std::remove_cvref_t<Collection>, DualList>)
    explicit DualList(Collection&& collection) : enumerator(*this) {
        for (auto&& item : collection) mainList.push_back(item);
        enumerationList = mainList;
    }
    // The cursor points back at its list, so a list stays where it was made.
    DualList(const DualList&) = delete;
    DualList& operator=(const DualList&) = delete;

    bool HasEnumerationLock() const { return enumerationLocks > 0; }

    const T& operator[](int index) const { return mainList[CheckedListIndex(index, mainList.size())]; }
    const T& Get(int index) const { return (*this)[index]; }
    void Set(int index, T value) {
        std::size_t at = CheckedListIndex(index, mainList.size());
        if (!HasEnumerationLock()) enumerationList[at] = value;
        mainList[at] = std::move(value);
    }

    int IndexOf(const T& item) const {
        auto found = std::find(mainList.begin(), mainList.end(), item);
        return found == mainList.end() ? -1 : static_cast<int>(found - mainList.begin());
    }
    void Insert(int index, T item) {
        if (index < 0 || index > Count())
            throw Engine::ArgumentOutOfRangeException("Index must be within the bounds of the List. (Parameter 'index')");
        if (!HasEnumerationLock()) enumerationList.insert(enumerationList.begin() + index, item);
        mainList.insert(mainList.begin() + index, std::move(item));
    }
    void RemoveAt(int index) {
        std::size_t at = CheckedListIndex(index, mainList.size());
        mainList.erase(mainList.begin() + static_cast<std::ptrdiff_t>(at));
        if (!HasEnumerationLock()) enumerationList.erase(enumerationList.begin() + static_cast<std::ptrdiff_t>(at));
    }
    int Count() const { return static_cast<int>(mainList.size()); }
    bool IsReadOnly() const { return false; }
    void Add(T item) {
        if (!HasEnumerationLock()) enumerationList.push_back(item);
        mainList.push_back(std::move(item));
    }
    void Clear() {
        mainList.clear();
        if (!HasEnumerationLock()) enumerationList.clear();
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0)
            throw Engine::ArgumentOutOfRangeException("Non-negative number required. (Parameter 'arrayIndex')");
        if (array.size() - std::min(array.size(), static_cast<std::size_t>(arrayIndex)) < mainList.size())
            throw Engine::ArgumentException(
                "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
        std::copy(mainList.begin(), mainList.end(), array.begin() + arrayIndex);
    }
    bool Remove(const T& item) {
        if (!HasEnumerationLock()) EraseFirst(enumerationList, item);
        return EraseFirst(mainList, item);
    }

    // Begins a walk and returns the list's one cursor, reset to its start.
    Enumerator& GetEnumerator() {
        if (!enumerator.IsReset()) enumerator.Reset();
        ++enumerationLocks;
        return enumerator;
    }
    // Ends a walk; the last one to end brings the copy level with the main list. An end with
    // no walk open is ignored, so a doubled Dispose cannot leave the count below zero.
    void ReleaseEnumeratorLock() {
        if (enumerationLocks == 0) return;
        if (--enumerationLocks == 0) enumerationList = mainList;
    }

    WalkIterator begin() { return WalkIterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    static bool EraseFirst(std::vector<T>& list, const T& item) {
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }

    std::vector<T> mainList;
    std::vector<T> enumerationList;
    Enumerator enumerator;
    int enumerationLocks = 0;
};

} // namespace Kestro::Skyrondel::Utility::Collections
