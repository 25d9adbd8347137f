/*
 * Checks that a stopped timer keeps its reading and that both log calls print that reading.
 */
#include "support/ConsoleCapture.h"

#include "framework/logging/DebugTimer.h"
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
using Kestro::Skyrondel::Utility::Logging::DebugTimer;

TEST(DebugTimer, StoppedTimerWritesItsWholeMillisecondsToTheConsole) {
    DebugTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    timer.Stop();
    const auto elapsed = timer.ElapsedMilliseconds();
    EXPECT_GE(elapsed, 3);
    // More time passes after Stop; the logged number must still be the one read before.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    TestSupport::ConsoleCapture console;
    timer.LogMilliseconds();
    timer.LogMillisecondsFormat("{0} ms spent");
    EXPECT_EQ(console.Out(), "Elapsed " + std::to_string(elapsed) + "ms\n" + std::to_string(elapsed) + " ms spent\n");
}

TEST(DebugTimer, FormatWithAMissingPlaceholderArgumentIsAFormatError) {
    DebugTimer timer;
    // The elapsed time is argument 0, the only one, so index 1 has nothing to refer to.
    EXPECT_THROW(timer.LogMillisecondsFormat("{1}"), Engine::FormatException);
}

} // namespace
