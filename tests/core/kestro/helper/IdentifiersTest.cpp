/*
 * Pins down a stored device identifier, small integer helpers, index permutations in an arithmetic
 * and a shuffled form, and generated ids. The identifier test points the data directory at a
 * temporary folder and resets the shared preferences, then undoes both at its end, since that
 * state outlives the test. The permutation tests rely on set sizes: an index that repeats makes
 * the set smaller than the number of inserts.
 */
#include "core/kestro/UniqueIdentifier.h"
#include "core/kestro/helper/MathUtilities.h"
#include "core/kestro/helper/Uid.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "platform/DataDirectory.h"
#include "platform/PlainPreferences.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using KestroCore::Helper::MathUtilities;
using Permutation = MathUtilities::Permutation;

TEST(UniqueIdentifier, IsKeptUntilDeleted) {
    TestSupport::TemporaryDirectory directory;
    Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
    Platform::PlainPreferences::ResetShared();
    const std::string first = Kestro::UniqueIdentifier::GetUniqueDeviceIdentifier(true, "salt");
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{128}"))) << first;
    // A different salt still yields the first value, so once an identifier is stored the salt
    // argument no longer matters.
    EXPECT_EQ(Kestro::UniqueIdentifier::GetUniqueDeviceIdentifier(true, "other"), first);
    EXPECT_EQ(Kestro::UniqueIdentifier::Identifier(), first);
    Kestro::UniqueIdentifier::DeleteIdentifier();
    EXPECT_EQ(Kestro::UniqueIdentifier::LoadIdentifier(), "");
    // With false the result is readable text of six fields joined by '|': the fourth is a
    // timestamp, the fifth a number and the last the salt.
    const std::string plain = Kestro::UniqueIdentifier::GetUniqueDeviceIdentifier(false, "salt");
    EXPECT_TRUE(std::regex_match(plain, std::regex(R"([^|]+\|[^|]+\|[^|]+\|\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\|\d+\|salt)"))) << plain;
    Platform::PlainPreferences::ResetShared();
    Platform::DataDirectory::Reset();
}

TEST(MathUtilities, GreatestCommonFactorAndSwap) {
    EXPECT_EQ(MathUtilities::GetGreatestCommonFactor(12, 18), 6);
    // The sign is kept rather than normalised. In C++ INT32_MIN % -1 is undefined, so this pair
    // needs handling apart from the plain remainder.
    EXPECT_EQ(MathUtilities::GetGreatestCommonFactor(INT32_MIN, -1), -1);
    EXPECT_THROW(MathUtilities::GetGreatestCommonFactor(3, 0), Engine::DivideByZeroException);
    int a = 1, b = 2;
    MathUtilities::Swap(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(Permutation, ArithmeticFormMapsEveryIndexToADifferentOne) {
    // The results follow (i + 2) * 3 mod 7: index 0 gives 6, index 1 gives 9 mod 7 = 2, index 2
    // gives 12 mod 7 = 5.
    const Permutation chosen = Permutation::Arithmetic(7, 2, 3);
    EXPECT_EQ(chosen.GetPermutatedIndex(0), 6);
    EXPECT_EQ(chosen.GetPermutatedIndex(1), 2);
    EXPECT_EQ(chosen.GetPermutatedIndex(2), 5);
    Engine::Random::Seed(3);
    for (int len : {1, 2, 4, 6, 9, 10, 12}) {
        for (int round = 0; round < 10; ++round) {
            const Permutation permutation(len);
            std::set<int> images;
            for (int i = 0; i < len; ++i) images.insert(permutation.GetPermutatedIndex(i));
            EXPECT_EQ(static_cast<int>(images.size()), len) << "len " << len << " mul " << permutation.Mul();
        }
    }
    EXPECT_EQ(Permutation(6).Mul(), 1) << "3 and 4 share a factor with 6";
    for (int bad : {0, -3}) EXPECT_THROW(Permutation{bad}, Engine::ArgumentOutOfRangeException);
}

TEST(Permutation, LargeLengthsNeitherWrapNorRepeat) {
    // The products exceed 32 bits: index 0 leads to 5 * 2147483645, so the multiplication must be
    // done in a wider type before the remainder is taken.
    const Permutation big = Permutation::Arithmetic(INT32_MAX, 5, INT32_MAX - 2);
    std::set<int> images;
    for (int i = 0; i < 1000; ++i) {
        const int index = big.GetPermutatedIndex(i);
        EXPECT_GE(index, 0);
        images.insert(index);
    }
    EXPECT_EQ(images.size(), 1000u);
    std::set<int> ids;
    for (int i = 0; i < 1000; ++i) ids.insert(KestroCore::Kestro::Helper::Uid().Id());
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_GE(*ids.begin(), 0);
}

TEST(Permutation, ShuffledFormHoldsEveryIndexOnce) {
    const Permutation shuffled(10, true);
    // Both iterators must come from the same container, so Sequence() has to refer to one lasting
    // sequence rather than build a new one per call.
    std::multiset<int> values(shuffled.Sequence().begin(), shuffled.Sequence().end());
    EXPECT_EQ(values, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(shuffled.GetPermutatedIndexAlt(3), shuffled.Sequence()[3]);
    EXPECT_THROW(shuffled.GetPermutatedIndexAlt(10), Engine::IndexOutOfRangeException);
}

} // namespace
