/*
 * Tests an array indexed by enumeration values, whose layout follows from the reflected names. A
 * plain enumeration gets one slot for each number from 0 to its largest value. With FlagsAttribute
 * the used bits are squeezed together, so there is one slot for each combination of flags and none
 * for unused bits. The enumerations below are shaped to hit gaps, differing widths, negative
 * values and sizes too large for an array.
 */
#include "core/collections/EnumArray.h"

#include "engine/reflection/FlagsAttribute.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Sparse { One = 1, Five = 5 };
// Bit 2 is skipped, so D, at bit 3, has to move down one place when packed. WideBits repeats the
// values in 64 bits to show that width plays no part.
enum class Bits : std::int8_t { A = 1, B = 2, D = 8 };
enum class WideBits : std::int64_t { A = 1, B = 2, D = 8 };
enum class Gapped { A = 1, C = 4 };
enum class Huge : std::int64_t { Big = 1LL << 31 };
enum class Negative { Minus = -1, Zero = 0 };
enum class Nothing {};
// The bodies stay empty because the values are registered through reflection. The fixed underlying
// type makes casting other numbers to these enumerations valid.
enum class Flags30 : std::int64_t {};
enum class Flags31 : std::int64_t {};
enum class Flags63 : std::int64_t {};
// All = -1 sets the sign bit and all bits below it, so the mask is much wider than the two named
// flags suggest.
enum class AllFlags { A = 1, B = 2, All = -1 };

// Flags at bits 0 to bits - 1.
template <class E>
void DeclareFlags(Engine::TypeBuilder<E>& type, int bits) {
    // The 1 must be 64 bits wide: Flags63 shifts it by up to 62, too far for a 32-bit int.
    for (int bit = 0; bit < bits; ++bit) type.Value("F" + std::to_string(bit), static_cast<E>(std::int64_t{1} << bit));
    type.template ClassAttribute<Engine::FlagsAttribute>();
}

} // namespace

ENGINE_REFLECT(Sparse, "Tests.Sparse", Engine::ModuleNames::Core) { type.Value("One", Sparse::One).Value("Five", Sparse::Five); }
// Declared out of numeric order, yet Keys() is expected to come out ascending.
ENGINE_REFLECT(Bits, "Tests.Bits", Engine::ModuleNames::Core) {
    type.Value("D", Bits::D).Value("A", Bits::A).Value("B", Bits::B).ClassAttribute<Engine::FlagsAttribute>();
}
ENGINE_REFLECT(WideBits, "Tests.WideBits", Engine::ModuleNames::Core) {
    type.Value("A", WideBits::A).Value("B", WideBits::B).Value("D", WideBits::D).ClassAttribute<Engine::FlagsAttribute>();
}
ENGINE_REFLECT(Gapped, "Tests.Gapped", Engine::ModuleNames::Core) {
    type.Value("A", Gapped::A).Value("C", Gapped::C).ClassAttribute<Engine::FlagsAttribute>();
}
ENGINE_REFLECT(Huge, "Tests.Huge", Engine::ModuleNames::Core) { type.Value("Big", Huge::Big); }
ENGINE_REFLECT(Negative, "Tests.Negative", Engine::ModuleNames::Core) {
    type.Value("Minus", Negative::Minus).Value("Zero", Negative::Zero);
}
ENGINE_REFLECT(Flags30, "Tests.Flags30", Engine::ModuleNames::Core) { DeclareFlags(type, 30); }
ENGINE_REFLECT(Flags31, "Tests.Flags31", Engine::ModuleNames::Core) { DeclareFlags(type, 31); }
ENGINE_REFLECT(Flags63, "Tests.Flags63", Engine::ModuleNames::Core) { DeclareFlags(type, 63); }
ENGINE_REFLECT(AllFlags, "Tests.AllFlags", Engine::ModuleNames::Core) {
    type.Value("A", AllFlags::A).Value("B", AllFlags::B).Value("All", AllFlags::All).ClassAttribute<Engine::FlagsAttribute>();
}

namespace {

using Kestro::Skyrondel::Utility::Collections::EnumArray;

// E cannot be deduced from the nested Sequence type, so callers name it. Widening to int64 lets
// keys of different enumerations be compared and keeps int8 values from printing as characters.
template <class E>
std::vector<std::int64_t> Numbers(const typename EnumArray<E, int>::Sequence& keys) {
    std::vector<std::int64_t> numbers;
    for (E key : keys) numbers.push_back(static_cast<std::int64_t>(key));
    return numbers;
}

TEST(EnumArray, PlainEnumerationHasASlotPerNumberUpToTheLargest) {
    EnumArray<Sparse, std::string> array;
    EXPECT_EQ(array.Length(), 6);
    EXPECT_EQ(array.Count(), 6);
    EXPECT_EQ(array.LongLength(), 6);
    array[Sparse::Five] = "five";
    array.Add(Sparse::One, "one");
    // Adding an existing key replaces its value instead of failing.
    array.Add(Sparse::One, "uno");
    EXPECT_EQ(Numbers<Sparse>(array.Keys()), (std::vector<std::int64_t>{1, 5}));
    // Values() covers all six slots, including the unnamed 0, 2, 3 and 4, while Keys() and Pairs()
    // list only the declared names.
    EXPECT_EQ(array.Values(), (std::vector<std::string>{"", "uno", "", "", "", "five"}));
    std::vector<std::pair<Sparse, std::string>> pairs;
    for (const auto& pair : array.Pairs()) pairs.push_back(pair);
    EXPECT_EQ(pairs, (std::vector<std::pair<Sparse, std::string>>{{Sparse::One, "uno"}, {Sparse::Five, "five"}}));

    const auto three = static_cast<Sparse>(3);
    EXPECT_FALSE(array.ContainsKey(three));
    std::string value = "untouched";
    EXPECT_FALSE(array.TryGetValue(three, value));
    // A failed lookup still overwrites the output argument with a default value, so callers cannot
    // rely on it keeping what it held.
    EXPECT_EQ(value, "");
    EXPECT_EQ(array[three], "") << "the indexer still reads slot 3";
    EXPECT_TRUE(array.TryGetValue(Sparse::Five, value));
    EXPECT_EQ(value, "five");
    EXPECT_THROW(array[static_cast<Sparse>(6)], Engine::IndexOutOfRangeException);
}

TEST(EnumArray, FlagsPackIntoDenseSlotsWhateverTheUnderlyingWidth) {
    EnumArray<Bits, int> narrow;
    EnumArray<WideBits, int> wide;
    EXPECT_EQ(narrow.Length(), 8);
    EXPECT_EQ(wide.Length(), 8);
    struct Case { std::int64_t value, slot; };
    // Packing drops bit 2: 11 is binary 1011, with bits 0, 1 and 3 set, and becomes 111, slot 7.
    // In the same way 9 (1001) becomes 101, slot 5.
    for (Case c : {Case{8, 4}, Case{9, 5}, Case{11, 7}, Case{0, 0}, Case{2, 2}}) {
        EXPECT_EQ(narrow.GetFormattedValue(static_cast<Bits>(c.value)), c.slot) << c.value;
        EXPECT_EQ(wide.GetFormattedValue(static_cast<WideBits>(c.value)), c.slot) << c.value;
    }
    narrow[static_cast<Bits>(11)] = 7;
    EXPECT_EQ(narrow.Values()[7], 7);
    // 4 lies outside the mask and is no key, while 11 is one although no single name stands for
    // it: it combines A, B and D.
    EXPECT_FALSE(narrow.ContainsKey(static_cast<Bits>(4)));
    EXPECT_TRUE(narrow.ContainsKey(static_cast<Bits>(11)));
    EXPECT_EQ(Numbers<Bits>(narrow.Keys()), (std::vector<std::int64_t>{0, 1, 2, 3, 8, 9, 10, 11}));
    EXPECT_EQ(Numbers<WideBits>(wide.Keys()), Numbers<Bits>(narrow.Keys()));
}

TEST(EnumArray, AFlagMaskWithGapsListsEveryCombination) {
    EnumArray<Gapped, int> array;
    EXPECT_EQ(array.Length(), 4);
    // Two flag bits give four slots; unpacked, slots 0 to 3 stand for 0, 1, 4 and 5.
    EXPECT_EQ(Numbers<Gapped>(array.Keys()), (std::vector<std::int64_t>{0, 1, 4, 5}));
}

TEST(EnumArray, FlagSlotsCountTwoToTheFlagBitsAndBeyondThirtyBitsOverflow) {
    EXPECT_EQ((EnumArray<Bits, int>::FlagShifter().MaxValue()), 8);
    // Asked through the type, so the test does not construct an array of 2^30 ints, which would
    // take 4 GiB. With 31 flags the count is 2^31, one more than the largest int32.
    EXPECT_EQ((EnumArray<Flags30, int>::FlagShifter().MaxValue()), std::int64_t{1} << 30);
    EXPECT_THROW((EnumArray<Flags31, int>()), Engine::OverflowException);
    EXPECT_THROW((EnumArray<Flags63, int>()), Engine::OverflowException);
    EXPECT_THROW((EnumArray<AllFlags, int>()), Engine::OverflowException);
}

TEST(EnumArray, RefusedEnumerationsAndSlots) {
    // Without values there is no largest one to size the array by.
    EXPECT_THROW((EnumArray<Nothing, int>()), Engine::EmptySequenceException);
    // The largest value is 2^31, so the length would be 2^31 + 1, beyond int32.
    EXPECT_THROW((EnumArray<Huge, int>()), Engine::OverflowException);
    EnumArray<Negative, int> negative;
    // Minus is a declared name and therefore a key, but its number is -1 and slots start at 0.
    // TryGetValue passes the key check and then throws instead of returning false.
    EXPECT_TRUE(negative.ContainsKey(Negative::Minus));
    int value = 0;
    EXPECT_THROW(negative.TryGetValue(Negative::Minus, value), Engine::IndexOutOfRangeException);
}

} // namespace
