/*
 * Checks a dispatcher that is reached through Instance, sits on its own hidden object and runs
 * added handlers as frames are stepped. Handlers added through Once run a single time, ahead of
 * the OnUpdate handlers of the same frame.
 */
#include "support/EngineFixture.h"

#include "framework/utility/MainThreadDispatcher.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::Utility::MainThreadDispatcher;
using TestSupport::StepFrames;
using Strings = std::vector<std::string>;

TEST(MainThreadDispatcher, LivesOnAHiddenObjectAndIsRemadeAfterItsDestruction) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    EXPECT_EQ(dispatcher->GetGameObject()->Name(), "MainThreadDispatcher");
    EXPECT_EQ(dispatcher->GetGameObject()->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    Engine::Object::DestroyImmediate(dispatcher->GetGameObject());
    EXPECT_NE(MainThreadDispatcher::Instance()->GetGameObject(), nullptr);
}

TEST(MainThreadDispatcher, OnceRunsInTheNextFrameOnlyAndOnceAddedFromOnceNeverRuns) {
    auto* dispatcher = MainThreadDispatcher::Instance();
    Strings calls;
    bool added = false;
    // Frame 1 records update and adds the Once handler; frame 2 records once and then update;
    // frame 3 records update alone.
    dispatcher->OnUpdate().Add([&] {
        calls.push_back("update");
        if (added) return;
        added = true;
        dispatcher->Once().Add([&] {
            calls.push_back("once");
            // Added while the Once handlers are running, so it is dropped with them instead of
            // being kept for frame 3.
            dispatcher->Once().Add([&] { calls.push_back("never"); });
        });
    });
    StepFrames(3);
    EXPECT_EQ(calls, (Strings{"update", "once", "update", "update"}));
}

TEST(MainThreadDispatcher, ThrowingOnceHandlerDoesNotRunAgain) {
    TestSupport::LogCapture log;
    auto* dispatcher = MainThreadDispatcher::Instance();
    int failures = 0, updates = 0;
    dispatcher->Once().Add([&] {
        ++failures;
        throw Engine::InvalidOperationException("once broke");
    });
    dispatcher->OnUpdate().Add([&] { ++updates; });
    // Frame 1 throws before OnUpdate is reached, and frames 2 and 3 add one update each. A single
    // failure shows that the handler was removed although it threw.
    StepFrames(3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(updates, 2); // the failing frame's OnUpdate is skipped
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "once broke"));
}

} // namespace
