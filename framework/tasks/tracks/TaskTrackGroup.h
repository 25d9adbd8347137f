#pragma once
// Tasks on numbered tracks: the tasks of one track run one after another, the tracks side
// by side. Tasks are handed over not running (a running task would also be stepped by its
// own host). Starting the group starts one task per track on the task manager, whose
// routine walks the track; the track's tasks become its sub-tasks, so aborting a track's
// task stops the task it is running at that task's next step.
#include "framework/tasks/Task.h"
#include "framework/tasks/tracks/Track.h"

#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Tasks::Tracks {

class TaskTrackGroup {
public:
    // A new group has track 0, empty.
    TaskTrackGroup();

    // Validates the task, then puts it at the end (or the front) of the track, making the
    // track and those below it first when needed.
    void Append(int trackId, std::shared_ptr<Task> task);
    void Prepend(int trackId, std::shared_ptr<Task> task);
    // The track of that number, appending empty tracks up to it; ArgumentOutOfRangeException
    // for a negative number.
    Track& GetTrack(int id);
    // ArgumentNullException naming "task" for a missing task; a running one is refused.
    static void ValidateTask(const std::shared_ptr<Task>& task);

    // One task per track, in number order.
    void Start();
    // Resets every task's routine in order; a coroutine cannot be reset (NotSupportedException).
    void Reset();

    int Count() const { return static_cast<int>(tracks.size()); }
    auto begin() const { return tracks.begin(); }
    auto end() const { return tracks.end(); }

private:
    std::vector<std::shared_ptr<Track>> tracks;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Tracks
