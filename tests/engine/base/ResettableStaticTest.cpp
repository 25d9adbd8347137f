#include <gtest/gtest.h>

#include "engine/base/ResettableStatic.h"

using Engine::ResettableStatic;

namespace {

struct Tally {
    int count;
    bool seen;
};

} // namespace

// Made with a plain `new T`, a scalar or a record without initialisers started as whatever the
// heap held (the sanitizer build fills fresh memory with non-zero bytes).
TEST(ResettableStatic, AStateWithoutInitialisersStartsAtZero) {
    static ResettableStatic<bool> flag;
    static ResettableStatic<int> number;
    static ResettableStatic<Tally> tally;
    EXPECT_FALSE(*flag);
    EXPECT_EQ(*number, 0);
    EXPECT_EQ(tally->count, 0);
    EXPECT_FALSE(tally->seen);
}
