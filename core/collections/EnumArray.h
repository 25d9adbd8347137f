#pragma once
// A fixed array whose slots are addressed by the values of an enumeration. A plain
// enumeration uses the value's number as its slot; a flag enumeration (registered with
// Engine::FlagsAttribute) packs the value's flag bits into a dense slot number. The
// enumeration's values come from the reflection registry, so TEnum must be registered.
#include "core/extensions/LazySequence.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Kestro::Skyrondel::Utility::Collections {

template <class TEnum, class TValue>
class EnumArray {
    static_assert(std::is_enum_v<TEnum>, "TEnum was not of type Enum");

public:
    using Sequence = Utility::Extensions::LazySequence<TEnum>;

    class EnumTransformer {
    public:
        virtual ~EnumTransformer() = default;
        virtual std::int64_t MaxValue() const = 0; // slots needed
        virtual bool CanTransform(TEnum value) const { return CanTransform(GetLong(value)); }
        virtual std::int64_t TransformEnum(TEnum value) const { return TransformEnum(GetLong(value)); }
        virtual Sequence PossibleValues() const = 0; // values with a slot, ascending
        virtual bool CanTransform(std::int64_t value) const = 0;
        virtual std::int64_t TransformEnum(std::int64_t value) const = 0;
    };

    // Every declared value has the slot of its number; MaxValue is the largest + 1.
    class NonTransformer : public EnumTransformer {
    public:
        using EnumTransformer::CanTransform;
        using EnumTransformer::TransformEnum;
        NonTransformer() : enumValues(Engine::TypeOf<TEnum>()->EnumNumbersAscending()) {
            if (enumValues.empty()) throw Engine::EmptySequenceException();
            maxValue = enumValues.back() + 1;
        }
        std::int64_t MaxValue() const override { return maxValue; }
        bool CanTransform(std::int64_t value) const override {
            return std::binary_search(enumValues.begin(), enumValues.end(), value);
        }
        std::int64_t TransformEnum(std::int64_t value) const override { return value; }
        Sequence PossibleValues() const override {
            return Sequence([values = enumValues]() -> Engine::Generator<TEnum> {
                for (std::int64_t v : values) co_yield static_cast<TEnum>(v);
            });
        }

    private:
        std::vector<std::int64_t> enumValues;
        std::int64_t maxValue = 0;
    };

    // With n flag bits, slots 0 to 2^n - 1: bits outside the mask are dropped, the others
    // moved down over the mask's gaps (flags 1, 2, 8: 8 is slot 4, 9 slot 5, 11 slot 7).
    class FlagShifter : public EnumTransformer {
    public:
        using EnumTransformer::CanTransform;
        using EnumTransformer::TransformEnum;
        // 2^n slots for n flag bits; a count beyond 62 bits (a negative flag brings its sign
        // bits) cannot be held and throws OverflowException.
        FlagShifter() : mask(GetFlagBits()), maxValue(SlotCount(mask)) {}
        std::int64_t MaxValue() const override { return maxValue; }
        bool CanTransform(std::int64_t value) const override { return (value & ~mask) == 0; }
        std::int64_t TransformEnum(std::int64_t flag) const override {
            std::uint64_t result = 0;
            int gaps = 0;
            for (int i = 0; i < 64; ++i) {
                if ((static_cast<std::uint64_t>(mask) >> i & 1) == 0) {
                    ++gaps;
                    continue;
                }
                result |= (static_cast<std::uint64_t>(flag) >> i & 1) << (i - gaps);
            }
            return static_cast<std::int64_t>(result);
        }
        // Every combination of the flags, gaps in the mask or not: each slot number spread
        // back over the mask's bits.
        Sequence PossibleValues() const override {
            return Sequence([mask = mask, count = maxValue]() -> Engine::Generator<TEnum> {
                for (std::int64_t slot = 0; slot < count; ++slot) co_yield static_cast<TEnum>(Spread(slot, mask));
            });
        }
        static std::int64_t GetFlagBits() {
            std::int64_t bits = 0;
            for (std::int64_t v : Engine::TypeOf<TEnum>()->EnumNumbersAscending()) bits |= v;
            return bits;
        }

    private:
        static std::int64_t SlotCount(std::int64_t mask) {
            const int bits = std::popcount(static_cast<std::uint64_t>(mask));
            if (bits > 62) throw Engine::OverflowException();
            return std::int64_t{1} << bits;
        }
        static std::int64_t Spread(std::int64_t slot, std::int64_t mask) {
            std::uint64_t result = 0;
            int next = 0;
            for (int i = 0; i < 64; ++i)
                if (static_cast<std::uint64_t>(mask) >> i & 1)
                    result |= (static_cast<std::uint64_t>(slot) >> next++ & 1) << i;
            return static_cast<std::int64_t>(result);
        }
        std::int64_t mask;
        std::int64_t maxValue;
    };

    // Throws EmptySequenceException for a plain enumeration without values and
    // OverflowException when the slots would not fit in a 32-bit count.
    EnumArray() : transformer(MakeTransformer()) {
        longLength = transformer->MaxValue();
        if (longLength > std::numeric_limits<std::int32_t>::max()) throw Engine::OverflowException();
        array = std::vector<Slot>(static_cast<std::size_t>(longLength));
    }

    bool ContainsKey(TEnum key) const { return transformer->CanTransform(key); }
    bool TryGetValue(TEnum key, TValue& value) const {
        if (!ContainsKey(key)) {
            value = TValue{};
            return false;
        }
        value = (*this)[key];
        return true;
    }
    std::int32_t Count() const { return Length(); }
    std::int32_t Length() const { return static_cast<std::int32_t>(longLength); }
    std::int64_t LongLength() const { return longLength; }

    // A slot number of 2^31 or more throws OverflowException; one outside the array
    // otherwise IndexOutOfRangeException.
    const TValue& operator[](TEnum key) const { return array[SlotOf(key)].value; }
    TValue& operator[](TEnum key) { return array[SlotOf(key)].value; }
    void Add(TEnum key, TValue value) { (*this)[key] = std::move(value); }

    Sequence Keys() const { return transformer->PossibleValues(); }
    // Every slot in slot order, those of no declared value included.
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const Slot& slot : array) values.push_back(slot.value);
        return values;
    }
    // The pairs of the declared keys; each slot is read when its pair is reached.
    Utility::Extensions::LazySequence<std::pair<TEnum, TValue>> Pairs() const {
        return Utility::Extensions::LazySequence<std::pair<TEnum, TValue>>(
            [this]() -> Engine::Generator<std::pair<TEnum, TValue>> {
                for (TEnum key : Keys()) co_yield std::pair<TEnum, TValue>(key, (*this)[key]);
            });
    }

    std::int64_t GetFormattedValue(TEnum e) const { return transformer->TransformEnum(e); }
    static std::int64_t GetLong(TEnum e) { return static_cast<std::int64_t>(e); }

private:
    // A wrapper so that a bool slot is a real bool, not a bit of std::vector<bool>.
    struct Slot {
        TValue value{};
    };

    static std::unique_ptr<EnumTransformer> MakeTransformer() {
        if (Engine::TypeOf<TEnum>()->IsFlagsEnum()) return std::make_unique<FlagShifter>();
        return std::make_unique<NonTransformer>();
    }
    std::size_t SlotOf(TEnum key) const {
        const std::int64_t slot = GetFormattedValue(key);
        if (slot > std::numeric_limits<std::int32_t>::max()) throw Engine::OverflowException();
        if (slot < 0 || slot >= longLength) throw Engine::IndexOutOfRangeException();
        return static_cast<std::size_t>(slot);
    }

    std::unique_ptr<EnumTransformer> transformer;
    std::vector<Slot> array;
    std::int64_t longLength = 0;
};

} // namespace Kestro::Skyrondel::Utility::Collections
