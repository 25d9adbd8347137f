/*
 * Keeps the tracks in a vector whose position is the track number and grows it on demand. Append
 * and Prepend check the task before they look up its track, so a refused task adds no tracks.
 * Start gives a new enumerator of each track to the task manager, while Reset goes to the tasks
 * themselves.
 */
#include "framework/tasks/tracks/TaskTrackGroup.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Tasks::Tracks {

TaskTrackGroup::TaskTrackGroup() { tracks.push_back(std::make_shared<Track>()); }

void TaskTrackGroup::Append(int trackId, std::shared_ptr<Task> task) {
    ValidateTask(task);
    GetTrack(trackId).Append(std::move(task));
}

void TaskTrackGroup::Prepend(int trackId, std::shared_ptr<Task> task) {
    ValidateTask(task);
    GetTrack(trackId).Prepend(std::move(task));
}

// A lookup can raise Count: asking a new group for track 3 adds tracks 1 to 3.
Track& TaskTrackGroup::GetTrack(int id) {
    if (id < 0)
        throw Engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')",
            "index", std::to_string(id));
    while (static_cast<int>(tracks.size()) <= id) tracks.push_back(std::make_shared<Track>());
    return *tracks[id];
}

void TaskTrackGroup::ValidateTask(const std::shared_ptr<Task>& task) {
    if (!task) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'task')", "task");
    if (task->IsRunning()) throw Engine::Exception("Submitted running task to TaskSequence");
}

void TaskTrackGroup::Start() {
    for (const auto& track : tracks) Task::Start(track->GetEnumerator());
}

void TaskTrackGroup::Reset() {
    for (const auto& track : tracks)
        for (const auto& task : *track) {
            // GetTrack hands out the track itself, whose own Append takes a null task. Tasks
            // before the null one have been reset by then.
            if (!task) throw Engine::NullReferenceException();
            task->Reset();
        }
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Tracks
