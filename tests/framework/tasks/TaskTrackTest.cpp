/*
 * Checks how a TaskTrackGroup and its Tracks order the tasks given to them. Each track runs its
 * tasks one after another inside a task of its own, which becomes the parent of the one now
 * running, while the tracks of a group advance in the same frames. The routines write to a shared
 * journal as they begin and end, so its lines show which tasks ran and in what order. Tasks are
 * added unstarted as a rule, since a running one is refused.
 */
#include "support/EngineFixture.h"

#include "framework/tasks/Task.h"
#include "framework/tasks/tracks/TaskTrackGroup.h"
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Kestro::Skyrondel::Utility::Tasks;
using namespace Kestro::Skyrondel::Utility::Tasks::Tracks;
using TestSupport::StepFrames;
using Strings = std::vector<std::string>;
using Journal = std::shared_ptr<Strings>;

// Notes its name as it begins and as it ends, `frames` frames apart.
Engine::Routine Noting(Journal journal, std::string name, int frames) {
    // With 0 frames both lines are written in a single step; with n frames the second line comes n
    // frames after the first.
    journal->push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    journal->push_back(name + " ends");
}

Engine::Routine Failing(Journal journal) {
    journal->push_back("failing begins");
    co_yield nullptr;
    throw Engine::InvalidOperationException("task broke");
}

// False keeps the task from starting, so that the track decides when it begins.
std::shared_ptr<Task> Made(Engine::Routine routine) { return Task::Create(std::move(routine), false); }

} // namespace

// A new group has one track, number 0. Appending to track 2 makes tracks 1 and 2 as well, so the
// count becomes 3 and track 1 stays empty.
TEST(TaskTrackGroup, TracksAreMadeUpToTheNumberAskedForAndTasksAreValidated) {
    TaskTrackGroup group;
    EXPECT_EQ(group.Count(), 1);
    auto journal = std::make_shared<Strings>();
    auto task = Made(Noting(journal, "t", 0));
    group.Append(2, task);
    EXPECT_EQ(group.Count(), 3);
    EXPECT_TRUE(group.GetTrack(2).Contains(task));
    EXPECT_EQ(group.GetTrack(1).Count(), 0);
    EXPECT_THROW(group.GetTrack(-1), Engine::ArgumentOutOfRangeException);

    try {
        group.Append(0, nullptr);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "task");
    }
    // Five waits keep this task running while it is submitted. Only that state is refused: the
    // same task is accepted once paused, and so is one that has already ended.
    auto running = Task::Start(Noting(journal, "running", 5));
    try {
        group.Append(0, running);
        ADD_FAILURE();
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Submitted running task to TaskSequence");
    }
    running->Pause();
    EXPECT_NO_THROW(group.Append(0, running));
    auto ended = Task::Start(Noting(journal, "ended", 0));
    EXPECT_NO_THROW(group.Prepend(0, ended));
    // Prepend puts the task ahead of the ones appended to track 0 before.
    EXPECT_EQ(*group.GetTrack(0).begin(), ended);
}

// In the first frame A ends and B begins without an idle frame between them, while X is still
// waiting. B then ends in the second frame and X in the third, which makes two lines for each of
// three tasks.
TEST(TaskTrackGroup, ATracksTasksRunOneAfterAnotherAndTracksSideBySide) {
    auto journal = std::make_shared<Strings>();
    TaskTrackGroup group;
    group.Append(0, Made(Noting(journal, "A", 1)));
    group.Append(0, Made(Noting(journal, "B", 1)));
    group.Append(1, Made(Noting(journal, "X", 3)));
    group.Start();
    EXPECT_EQ(*journal, (Strings{"A begins", "X begins"}));
    StepFrames(1);
    EXPECT_EQ(*journal, (Strings{"A begins", "X begins", "A ends", "B begins"}));
    StepFrames(3);
    EXPECT_EQ(journal->size(), 6u);

    // A group that was given no tasks can be started all the same.
    TaskTrackGroup empty;
    EXPECT_NO_THROW(empty.Start());
}

// A is already running when the others are added, and the walk goes forward from its place. The
// task put in front of it is therefore passed over, while the one behind it runs in the frame in
// which A ends.
TEST(Track, TheWalkSeesTasksAddedBehindItsPlaceButNotBeforeIt) {
    auto journal = std::make_shared<Strings>();
    TaskTrackGroup group;
    Track& track = group.GetTrack(0);
    track.Append(Made(Noting(journal, "A", 1)));
    group.Start();
    track.InsertBefore(Made(Noting(journal, "before", 0)), 0);
    // The insertion in front has moved A to index 1, so the last index is taken from the count
    // again.
    track.InsertAfter(Made(Noting(journal, "after", 0)), track.Count() - 1);
    StepFrames(2);
    EXPECT_EQ(*journal, (Strings{"A begins", "A ends", "after begins", "after ends"}));
    // Tasks that have run stay in the track, and so does the one that was passed over.
    EXPECT_EQ(track.Count(), 3);
}

// Both insertions need the index of a task already in the track. An empty track has none, so even
// 0 fails and Append has to supply the first task; with one task in it, index 1 is out of range
// too.
TEST(Track, InsertionIndexesOutsideTheTrackFail) {
    auto journal = std::make_shared<Strings>();
    Track track;
    auto task = Made(Noting(journal, "t", 0));
    for (int index : {-1, 0, 1}) {
        EXPECT_THROW(track.InsertBefore(task, index), Engine::IndexOutOfRangeException) << index;
        EXPECT_THROW(track.InsertAfter(task, index), Engine::IndexOutOfRangeException) << index;
    }
    track.Append(task);
    EXPECT_THROW(track.InsertBefore(task, track.Count()), Engine::IndexOutOfRangeException);
    EXPECT_TRUE(track.Remove(task));
    EXPECT_FALSE(track.Remove(task));
}

// The parent of the running task is the track's own task. Aborting it ends the nested task one
// frame later, before its closing line is written, and the next task never begins.
TEST(TaskTrackGroup, AbortingATracksTaskStopsTheTaskItRunsAtItsNextStep) {
    auto journal = std::make_shared<Strings>();
    TaskTrackGroup group;
    auto nested = Made(Noting(journal, "long", 10));
    group.Append(0, nested);
    group.Append(0, Made(Noting(journal, "next", 0)));
    group.Start();
    ASSERT_NE(nested->Parent(), nullptr);
    nested->Parent()->Abort(false);
    StepFrames(1);
    EXPECT_TRUE(nested->IsEnded());
    StepFrames(3);
    EXPECT_EQ(*journal, (Strings{"long begins"}));
}

// The failure ends the whole track, not just the one task: the exception is logged, the task reads
// Aborted, and the task queued behind it is not started.
TEST(TaskTrackGroup, AThrowingTaskEndsAbortedAndStopsItsTrack) {
    TestSupport::LogCapture log;
    auto journal = std::make_shared<Strings>();
    TaskTrackGroup group;
    auto failing = Made(Failing(journal));
    int aborted = 0;
    failing->OnAbort().Add([&] { ++aborted; });
    group.Append(0, failing);
    group.Append(0, Made(Noting(journal, "next", 0)));
    group.Start();
    StepFrames(3);
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(failing->GetState(), Task::State::Aborted);
    EXPECT_EQ(failing->Parent(), nullptr); // so the dropped track task can be freed
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "task broke"));
    EXPECT_EQ(*journal, (Strings{"failing begins"}));
}

// A coroutine cannot be rewound to its beginning, so Reset throws once a track holds such a task.
TEST(TaskTrackGroup, ResettingCoroutineTasksIsNotSupported) {
    auto journal = std::make_shared<Strings>();
    TaskTrackGroup group;
    group.Append(0, Made(Noting(journal, "t", 0)));
    EXPECT_THROW(group.Reset(), Engine::NotSupportedException);
}
