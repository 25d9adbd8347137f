#pragma once
// Resets every process-wide static of the engine and the layers above before each test.
#include <gtest/gtest.h>

namespace TestSupport {

class StaticResetListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};

} // namespace TestSupport
