/*
 * Runs the tests with the static-resetting listener, which GoogleTest owns once it is appended.
 */
#include "StaticResetListener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestSupport::StaticResetListener);
    return RUN_ALL_TESTS();
}
