/*
 * Keeps the tasks in a doubly linked list in which first and the next pointers own the links,
 * while previous and last only point at them. Insertions go through LinkAfter and removals through
 * Unlink, which keep both ends and the count in step. The enumerator shares ownership of its
 * current link, so that link outlives its removal during a walk.
 */
#include "framework/tasks/tracks/Track.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Tasks::Tracks {

bool Track::Enumerator::MoveNext() {
    // Null stands for both "not started" and "past the end", so a call after the walk has returned
    // false begins again at the first task.
    currentNode = currentNode ? currentNode->next : track->first;
    if (!currentNode) {
        current = nullptr;
        return false;
    }
    current = std::shared_ptr<Engine::IRoutine>(currentNode->task);
    return true;
}

void Track::Enumerator::Reset() {
    currentNode.reset();
    current = nullptr;
}

Track::~Track() { Clear(); }

void Track::Append(std::shared_ptr<Task> task) { LinkAfter(last, std::move(task)); }

void Track::Prepend(std::shared_ptr<Task> task) { LinkAfter(nullptr, std::move(task)); }

// For index 0 the previous link is null, which LinkAfter takes as the front.
void Track::InsertBefore(std::shared_ptr<Task> task, int index) { LinkAfter(At(index)->previous, std::move(task)); }

void Track::InsertAfter(std::shared_ptr<Task> task, int index) { LinkAfter(At(index), std::move(task)); }

Track::Link* Track::At(int index) const {
    if (index < 0 || index >= count)
        throw Engine::IndexOutOfRangeException();
    Link* link = first.get();
    for (int i = 0; i < index; ++i) link = link->next.get();
    return link;
}

// After `position`, or at the front when it is null.
void Track::LinkAfter(Link* position, std::shared_ptr<Task> task) {
    auto link = std::make_shared<Link>();
    link->task = std::move(task);
    link->previous = position;
    std::shared_ptr<Link>& slot = position ? position->next : first;
    // The old successor has to move out before slot is overwritten, or the rest of the chain would
    // be freed. Inserting X after A in A, B makes X own B, points B back to X, then lets A own X.
    link->next = std::move(slot);
    if (link->next) link->next->previous = link.get();
    else last = link.get();
    slot = std::move(link);
    ++count;
}

void Track::Unlink(Link* link) {
    std::shared_ptr<Link>& slot = link->previous ? link->previous->next : first;
    std::shared_ptr<Link> held = std::move(slot); // keeps the link alive while it is cut out
    slot = std::move(link->next);
    if (slot) slot->previous = link->previous;
    else last = link->previous;
    link->previous = nullptr;
    --count;
}

void Track::Clear() {
    // One link at a time: a long chain of owning links would otherwise be freed recursively.
    while (first) Unlink(first.get());
}

bool Track::Contains(const std::shared_ptr<Task>& item) const {
    for (const auto& task : *this)
        if (task == item) return true;
    return false;
}

void Track::CopyTo(std::span<std::shared_ptr<Task>> array, int arrayIndex) const {
    if (arrayIndex < 0)
        throw Engine::ArgumentOutOfRangeException("Non-negative number required. (Parameter 'arrayIndex')", "arrayIndex",
                                                  std::to_string(arrayIndex));
    // The first test keeps the unsigned subtraction from wrapping. An array of 5 with index 3 has
    // room for exactly 2 tasks.
    if (static_cast<std::size_t>(arrayIndex) > array.size() || array.size() - arrayIndex < static_cast<std::size_t>(count))
        throw Engine::ArgumentException("Destination array was not long enough.");
    for (const auto& task : *this) array[arrayIndex++] = task;
}

bool Track::Remove(const std::shared_ptr<Task>& item) {
    for (Link* link = first.get(); link; link = link->next.get())
        if (link->task == item) {
            // The link may be freed here, so the loop must not step on from it.
            Unlink(link);
            return true;
        }
    return false;
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Tracks
