/*
 * Pins down the frame and phase in which a routine resumes after the various waits, and what ends
 * it early. Most tests start routines on a host, step the runtime and compare a journal of entries
 * such as "F2:step end", whose number is the frame in which the entry was written. Journals are
 * handed over by value, and the copies write to one list. The order of the StartRoutine calls
 * matters, as routines are stepped in that order within a phase.
 */
#include "support/EngineFixture.h"
#include "support/RecordingBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Engine::GameObject;
using Engine::Routine;
using Strings = std::vector<std::string>;
using TestSupport::Journal;

// Entries written before the first step carry F0.
std::string Frame() { return "F" + std::to_string(Engine::Time::FrameCount()); }

// Notes "F<frame>:<label>" before each yield of the instruction, and at its end.
template <class Instruction>
Routine Yielding(Journal journal, std::string label, int times, Instruction instruction) {
    // The coroutine keeps its by-value parameters in its own frame, so they stay valid across the
    // waits. With times = 2 there are three entries: the label twice and then the end, so the end
    // comes after the second wait.
    for (int i = 0; i < times; ++i) {
        journal->push_back(Frame() + ":" + label);
        co_yield instruction;
    }
    journal->push_back(Frame() + ":" + label + " end");
}

// Has no callbacks, so a journal filled through it holds only what the routines write.
struct Host : Engine::Behaviour {};

Host* MakeHost(const char* name = "H") { return GameObject::Create(name)->AddComponent<Host>(); }

TEST(RoutineTiming, FirstStepRunsInsideStartAndANullWaitResumesNextFrame) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    Engine::Runtime::Step(0.1f); // frame 1
    // Being in frame 1 already tells the two cases apart: a step inside StartRoutine notes F1, one
    // left to the next frame would note F2.
    auto handle = host->StartRoutine(Yielding(journal, "step", 2, nullptr));
    EXPECT_EQ(*journal, (Strings{"F1:step"}));
    EXPECT_TRUE(handle.IsRunning());
    TestSupport::StepFrames(2);
    EXPECT_EQ(*journal, (Strings{"F1:step", "F2:step", "F3:step end"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineTiming, ARoutineStartedInUpdateIsNotSteppedAgainInThatFramesRoutinePhase) {
    auto journal = TestSupport::MakeJournal();
    struct StartsInUpdate : Engine::Behaviour {
        Journal journal;
        void Update() override {
            // Update runs before the routine phase of the same frame. If the new routine were
            // stepped again in that phase, its end would read F1 instead of F2.
            if (Engine::Time::FrameCount() == 1) StartRoutine(Yielding(journal, "step", 1, Engine::WaitForNextFrame{}));
        }
    };
    // The journal has to be set before the first step, because Update passes it on to the routine.
    GameObject::Create("H")->AddComponent<StartsInUpdate>()->journal = journal;
    TestSupport::StepFrames(2);
    EXPECT_EQ(*journal, (Strings{"F1:step", "F2:step end"}));
}

TEST(RoutineTiming, EndOfFrameWaitsResumeAfterLateUpdateAndOneYieldedThenWaitsAFrame) {
    auto journal = TestSupport::MakeJournal();
    struct Starter : TestSupport::RecordingBehaviour {
        void Update() override {
            // The base call writes "H.Update", and coming first it puts that entry ahead of
            // "F1:eof".
            RecordingBehaviour::Update();
            if (Engine::Time::FrameCount() == 1)
                StartRoutine(Yielding(journal, "eof", 2, Engine::WaitForEndOfFrame{}));
        }
    };
    auto host = GameObject::Create("H")->AddComponent<Starter>();
    host->journal = journal;
    TestSupport::StepFrames(2);
    // The first wait is over after LateUpdate of frame 1. The second one is yielded inside that
    // end-of-frame phase and is not served by it, so the end has to wait for the phase of frame 2.
    EXPECT_EQ(*journal, (Strings{"H.Start", "H.Update", "F1:eof", "H.LateUpdate", "F1:eof", "H.Update", "H.LateUpdate",
                                 "F2:eof end"}));
}

TEST(RoutineTiming, ScaledWaitsStopAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    host->StartRoutine(Yielding(journal, "scaled", 1, Engine::WaitForSeconds{0.125f}));
    host->StartRoutine(Yielding(journal, "real", 1, Engine::WaitForSecondsRealtime{0.125f}));
    Engine::Time::SetTimeScale(0);
    // Frames last 1/16 s, so 0.125 s takes two of them. The realtime wait ends in frame 2, while
    // the four paused frames give the scaled one nothing; it needs frames 5 and 6 after the scale
    // is back at 1.
    TestSupport::StepFrames(4);
    EXPECT_EQ(*journal, (Strings{"F0:scaled", "F0:real", "F2:real end"}));
    Engine::Time::SetTimeScale(1);
    TestSupport::StepFrames(1);
    EXPECT_EQ(journal->size(), 3u); // the paused frames did not count
    TestSupport::StepFrames(1);
    EXPECT_EQ(journal->back(), "F6:scaled end");
}

TEST(RoutineTiming, NestedRoutineRunsAtOnceAndResumesItsParentInTheFrameItEnds) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    // The journal is a parameter and not a capture: a coroutine copies its parameters into its
    // frame, while captures stay in the lambda object and are lost with it.
    auto outer = [](Journal j) -> Routine {
        j->push_back(Frame() + ":outer");
        co_yield Yielding(j, "inner", 2, nullptr);
        j->push_back(Frame() + ":outer resumed");
        co_yield nullptr;
        j->push_back(Frame() + ":outer end");
    };
    host->StartRoutine(outer(journal));
    EXPECT_EQ(*journal, (Strings{"F0:outer", "F0:inner"}));
    TestSupport::StepFrames(3);
    // The inner routine has two waits and ends in frame 2. Its parent goes on in that same phase,
    // and its own null wait then carries it to frame 3.
    EXPECT_EQ(*journal, (Strings{"F0:outer", "F0:inner", "F1:inner", "F2:inner end", "F2:outer resumed", "F3:outer end"}));
}

// A host's routines end, destructors run, at once when the host is disabled, its object is
// deactivated, or either is destroyed or marked for destruction; enabling or activating it
// again does not restart them.
TEST(RoutineTiming, DisablingDeactivatingOrDestroyingTheHostDropsItsRoutinesForGood) {
    // Lives in the routine's frame, so its destructor notes the moment at which that frame is
    // destroyed.
    struct Guard {
        Journal journal;
        ~Guard() { journal->push_back("destroyed"); }
    };
    auto guarded = [](Journal j) -> Routine {
        Guard guard{j};
        // The loop has no end of its own, so "destroyed" can only come from what happens to the
        // host.
        while (true) {
            j->push_back("tick");
            co_yield nullptr;
        }
    };
    // The restore function is null where the host is destroyed or about to be, since nothing could
    // bring it back.
    struct Case {
        const char* name;
        void (*end)(Host&);
        void (*restore)(Host&);
    };
    const Case cases[] = {
        {"disable", [](Host& h) { h.SetEnabled(false); }, [](Host& h) { h.SetEnabled(true); }},
        {"deactivate", [](Host& h) { h.GetGameObject()->SetActive(false); },
         [](Host& h) { h.GetGameObject()->SetActive(true); }},
        {"mark the behaviour", [](Host& h) { Engine::Object::Destroy(&h); }, nullptr},
        {"mark the object", [](Host& h) { Engine::Object::Destroy(h.GetGameObject()); }, nullptr},
        {"destroy now", [](Host& h) { Engine::Object::DestroyImmediate(h.GetGameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto journal = TestSupport::MakeJournal();
        Host* host = MakeHost();
        host->StartRoutine(guarded(journal));
        TestSupport::StepFrames(1);
        c.end(*host);
        // One tick comes from the start and one from the frame. The guard's entry is already there
        // before another step, so even a host that is merely marked drops its routines at once.
        EXPECT_EQ(*journal, (Strings{"tick", "tick", "destroyed"}));
        // After DestroyImmediate the host pointer must not be used, so the count is read only in
        // the cases that keep the host alive.
        if (c.restore) {
            EXPECT_EQ(host->RunningRoutineCount(), 0u);
            c.restore(*host);
        }
        // A routine that had survived or been started again would add a tick in each of these
        // frames.
        TestSupport::StepFrames(2);
        EXPECT_EQ(journal->size(), 3u);
    }
}

TEST(RoutineTiming, AHostMarkedForDestructionStartsNothing) {
    TestSupport::LogCapture log;
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost("Doomed");
    // Destroy only marks the object, so the host can still be called here, but the handle it
    // returns is not running.
    Engine::Object::Destroy(host->GetGameObject());
    EXPECT_FALSE(host->StartRoutine(Yielding(journal, "step", 1, nullptr)).IsRunning());
    // The body is not entered even once, as its first step would have noted "F0:step".
    EXPECT_TRUE(journal->empty());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "'Doomed' is inactive or destroyed"));
}

TEST(RoutineTiming, StartingOnAnInactiveHostLogsAndStartsNothing) {
    // Created before the start, because that call is what logs the error.
    TestSupport::LogCapture log;
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost("Sleeper");
    host->GetGameObject()->SetActive(false);
    auto handle = host->StartRoutine(Yielding(journal, "step", 1, nullptr));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal->empty());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "'Sleeper' is inactive"));
}

TEST(RoutineTiming, AThrowingStepIsLoggedAndEndsOnlyThatRoutine) {
    TestSupport::LogCapture log;
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    // The wait moves the throw out of StartRoutine and into the routine phase of frame 1. The
    // healthy routine comes after it in that phase, so an exception that escaped would keep it
    // from being stepped.
    auto failing = [](Journal j) -> Routine {
        j->push_back(Frame() + ":fail soon");
        co_yield nullptr;
        throw Engine::FormatException("bad step");
    };
    auto failed = host->StartRoutine(failing(journal));
    auto healthy = host->StartRoutine(Yielding(journal, "ok", 2, nullptr));
    TestSupport::StepFrames(2);
    EXPECT_FALSE(failed.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "FormatException: bad step"));
    EXPECT_EQ(journal->back(), "F2:ok end");
}

// A handle wait ends in the phase in which its routine ends when that one steps first.
TEST(RoutineTiming, ConditionWaitsPollFromTheNextPhaseAndHandlesWaitForTheirRoutine) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    bool open = true; // already true: still waits for the next routine phase
    host->StartRoutine(Yielding(journal, "until", 1, Engine::WaitUntil{[&] { return open; }}));
    host->StartRoutine(Yielding(journal, "while", 1, Engine::WaitWhile{[&] { return !open; }}));
    // Started before its waiter, so that it is stepped first. It has two waits and ends in frame
    // 2, and the waiter, coming later in the same phase, finds it ended and goes on in frame 2
    // rather than 3.
    auto worker = host->StartRoutine(Yielding(journal, "worker", 2, nullptr));
    auto waiter = [](Journal j, Engine::RoutineHandle awaited) -> Routine {
        co_yield awaited;
        j->push_back(Frame() + ":waiter end");
    };
    host->StartRoutine(waiter(journal, worker));
    TestSupport::StepFrames(3);
    EXPECT_EQ(*journal, (Strings{"F0:until", "F0:while", "F0:worker", "F1:until end", "F1:while end", "F1:worker",
                                 "F2:worker end", "F2:waiter end"}));
}

TEST(RoutineTiming, StopRoutineEndsOnlyThatRoutine) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    auto stopped = host->StartRoutine(Yielding(journal, "stopped", 3, nullptr));
    host->StartRoutine(Yielding(journal, "kept", 1, nullptr));
    // The first step has already run inside StartRoutine, so "F0:stopped" remains, but neither
    // another entry nor an end follows.
    host->StopRoutine(stopped);
    TestSupport::StepFrames(2);
    EXPECT_EQ(*journal, (Strings{"F0:stopped", "F0:kept", "F1:kept end"}));
}

TEST(RoutineTiming, FixedUpdateWaitsResumeAfterTheNextFixedStep) {
    auto journal = TestSupport::MakeJournal();
    struct Fixed : Engine::Behaviour {
        Journal journal;
        void FixedUpdate() override { journal->push_back(Frame() + ":fixed step"); }
    };
    Engine::Time::SetFixedDeltaTime(0.125f);
    GameObject::Create("F")->AddComponent<Fixed>()->journal = journal;
    Host* host = MakeHost();
    host->StartRoutine(Yielding(journal, "fixed", 1, Engine::WaitForFixedUpdate{}));
    TestSupport::StepFrames(2); // 1/16 s each: the first fixed step comes in frame 2
    // The FixedUpdate entry comes first, which shows that the wait ends after the fixed step and
    // not before it.
    EXPECT_EQ(*journal, (Strings{"F0:fixed", "F2:fixed step", "F2:fixed end"}));
}

// A wait runs game code while the scheduler walks its list: routines it starts (enough to
// move the list) and stops must neither be missed nor leave the walk on freed memory.
TEST(RoutineTiming, AWaitThatStartsAndStopsRoutinesLeavesTheWalkSound) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    // This routine stands ahead of the waiter and "after" stands behind it, so when the list
    // changes during the walk, one neighbour has been passed and the other is still to come.
    Engine::RoutineHandle stopped = host->StartRoutine(Yielding(journal, "stopped", 3, nullptr));
    host->StartRoutine(Yielding(journal, "waiter", 1, Engine::WaitUntil{[&] {
                                    // Each start runs its first step at once, inside the
                                    // condition, which gives the 64 entries of F1. The condition
                                    // returns true on its first poll, so the batch is started only
                                    // once.
                                    for (int i = 0; i < 64; ++i) host->StartRoutine(Yielding(journal, "spawn", 1, nullptr));
                                    host->StopRoutine(stopped);
                                    return true;
                                }}));
    Engine::RoutineHandle after = host->StartRoutine(Yielding(journal, "after", 1, nullptr));
    TestSupport::StepFrames(2);
    auto count = [&](const std::string& entry) { return std::count(journal->begin(), journal->end(), entry); };
    EXPECT_EQ(count("F1:spawn"), 64);
    EXPECT_EQ(count("F2:spawn end"), 64);
    EXPECT_EQ(count("F1:waiter end"), 1);
    EXPECT_EQ(count("F1:after end"), 1);
    EXPECT_EQ(count("F2:stopped"), 0);
    // The spawned routines have one wait each and end in frame 2, and the stopped one no longer
    // counts.
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

// End-of-frame steps that start end-of-frame waits: those wait for the next frame's phase.
TEST(RoutineTiming, AnEndOfFrameStepThatStartsMoreEndOfFrameWaitsLeavesTheWalkSound) {
    auto journal = TestSupport::MakeJournal();
    Host* host = MakeHost();
    auto spawning = [](Host* h, Journal j) -> Routine {
        // This wait moves the loop below into the end-of-frame phase itself, so the list grows
        // while it is being walked. Were the new waits served in that same phase, their ends would
        // read F1 instead of F2.
        co_yield Engine::WaitForEndOfFrame{};
        for (int i = 0; i < 64; ++i) h->StartRoutine(Yielding(j, "late", 1, Engine::WaitForEndOfFrame{}));
    };
    host->StartRoutine(spawning(host, journal));
    TestSupport::StepFrames(2);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "F1:late"), 64);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "F2:late end"), 64);
}

} // namespace

// A condition built inside the yield expression must outlive the suspension.
TEST(RoutineTiming, ConditionWrittenInTheYieldItselfIsPolled) {
    Host* host = MakeHost();
    bool open = false;
    bool ended = false;
    // Both references lead to locals of the test that outlive the routine, so a change of the gate
    // from outside is seen at the next poll.
    auto waiting = [](bool& gate, bool& done) -> Routine {
        co_yield Engine::WaitUntil{[&gate] { return gate; }};
        co_yield Engine::WaitWhile{[&gate] { return !gate; }};
        done = true;
    };
    host->StartRoutine(waiting(open, ended));
    TestSupport::StepFrames(2);
    EXPECT_FALSE(ended);
    open = true;
    // Two waits need two frames: the first ends in frame 3, and the second, already fulfilled when
    // it is yielded, is polled in frame 4.
    TestSupport::StepFrames(2);
    EXPECT_TRUE(ended);
}

// An ended routine's frame and records go back to the recycling pool, and the next routine of
// the same shape takes them again instead of the heap's.
TEST(RoutineTiming, ARoutineThatEndedLeavesItsBlocksForTheNext) {
    Host* host = MakeHost();
    // Both calls run the same lambda body, so their coroutine frames have the same size and the
    // second can reuse the block of the first.
    auto once = [](int wait) -> Routine { co_yield Engine::WaitForSeconds{static_cast<float>(wait)}; };
    host->StartRoutine(once(0));
    TestSupport::StepFrames(2);
    // Measured once the first routine has ended and given its blocks back. The count falls while
    // the second routine holds them and returns to exactly this value; a higher one would mean
    // that new blocks had been taken from the heap.
    const std::size_t kept = Engine::RecyclingPool::KeptBytes();
    host->StartRoutine(once(0));
    EXPECT_LT(Engine::RecyclingPool::KeptBytes(), kept);
    TestSupport::StepFrames(2);
    EXPECT_EQ(Engine::RecyclingPool::KeptBytes(), kept);
}
