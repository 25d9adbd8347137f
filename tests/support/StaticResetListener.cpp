#include "StaticResetListener.h"

#include "engine/base/StaticReset.h"

namespace TestSupport {

void StaticResetListener::OnTestStart(const ::testing::TestInfo&) { Engine::StaticReset::ResetAll(); }

// Also after each test, so what a test built is torn down while its fixtures still exist.
void StaticResetListener::OnTestEnd(const ::testing::TestInfo&) { Engine::StaticReset::ResetAll(); }

} // namespace TestSupport
