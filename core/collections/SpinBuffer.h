/*
 * Keeps a vector of fixed length and one offset that is both the next slot to write and the slot
 * of the oldest entry. Enter writes there and advances the offset, while relative access and the
 * enumerator add the offset to their index modulo the length. Slots not yet entered hold default
 * values and count as entries, so Length does not tell how many were entered.
 */
#pragma once
// A fixed-size ring buffer: entries overwrite the oldest, and relative index 0 is the oldest
// entry, Length - 1 the newest. A buffer of 0 slots refuses relative access and Enter with
// DivideByZeroException.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class SpinBuffer {
public:
    explicit SpinBuffer(std::int32_t size) {
        // Checked before the cast, which would turn a negative size into a huge unsigned one.
        if (size < 0) throw Engine::OverflowException();
        buffer.resize(static_cast<std::size_t>(size));
    }
    // Without this constraint a size of another integer type, such as short, would match the
    // template better than the int32_t constructor and be taken for a sequence.
    template <class Sequence>
        requires requires(const Sequence& s) { std::begin(s); }
    explicit SpinBuffer(const Sequence& collection) : buffer(std::begin(collection), std::end(collection)) {}

    std::int32_t Length() const { return static_cast<std::int32_t>(buffer.size()); }

    void Enter(T value) {
        // Fetched first, so an empty buffer throws before a slot is touched.
        const std::int64_t modulus = Modulus();
        buffer[static_cast<std::size_t>(offset)] = std::move(value);
        offset = static_cast<std::int32_t>((std::int64_t{offset} + 1) % modulus);
    }

    // A negative relative index throws IndexOutOfRangeException; a large one wraps.
    const T& GetRelative(std::int32_t i) const { return buffer[Relative(i)]; }
    void SetRelative(T value, std::int32_t i) { buffer[Relative(i)] = std::move(value); }
    const T& operator[](std::int32_t i) const { return GetRelative(i); }
    // Writes through this reference replace an entry in place; the offset, and so the order,
    // stays.
    T& operator[](std::int32_t i) { return buffer[Relative(i)]; }

    // Slot i itself; outside 0 .. Length - 1 IndexOutOfRangeException.
    const T& GetAbsolute(std::int32_t i) const { return buffer[Absolute(i)]; }
    void SetAbsolute(T value, std::int32_t i) { buffer[Absolute(i)] = std::move(value); }

    std::int32_t Offset() const { return offset; }

    // Oldest to newest, from the offset at the start of the walk.
    class Enumerator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Enumerator() = default;
        Enumerator(const SpinBuffer* owner, std::int32_t offset, std::int32_t index) : owner(owner), offset(offset), index(index) {}
        // Uses the offset saved by begin, so an Enter during the walk changes slot contents but
        // not the order of visiting.
        const T& operator*() const { return owner->buffer[(std::int64_t{offset} + index) % owner->Length()]; }
        Enumerator& operator++() {
            ++index;
            return *this;
        }
        Enumerator operator++(int) {
            Enumerator before = *this;
            ++index;
            return before;
        }
        // Compares the index alone, so only enumerators of the same walk are comparable. For an
        // empty buffer begin equals end, and the modulo by zero is not reached.
        bool operator==(const Enumerator& other) const { return index == other.index; }

    private:
        const SpinBuffer* owner = nullptr;
        std::int32_t offset = 0;
        std::int32_t index = 0;
    };
    Enumerator begin() const { return {this, offset, 0}; }
    Enumerator end() const { return {this, offset, Length()}; }

private:
    std::int64_t Modulus() const {
        if (buffer.empty()) throw Engine::DivideByZeroException();
        return static_cast<std::int64_t>(buffer.size());
    }
    std::size_t Relative(std::int32_t i) const {
        const std::int64_t modulus = Modulus();
        if (i < 0) throw Engine::IndexOutOfRangeException();
        // With 3 slots, entering a, b, c, d leaves d, b, c and offset 1: index 0 gives slot 1 (b),
        // index 2 gives 3 % 3 = slot 0 (d). The 64-bit sum cannot overflow for large i.
        return static_cast<std::size_t>((std::int64_t{i} + offset) % modulus);
    }
    std::size_t Absolute(std::int32_t i) const {
        if (i < 0 || i >= Length()) throw Engine::IndexOutOfRangeException();
        return static_cast<std::size_t>(i);
    }

    std::vector<T> buffer;
    std::int32_t offset = 0;
};

} // namespace Kestro::Skyrondel::Utility::Collections
