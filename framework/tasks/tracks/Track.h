#pragma once
// An ordered collection of tasks, walked as a routine: each step yields the next task, which
// the host runs as a nested routine until it ends. The walk reads the links as it goes, so a
// task added behind the current one is still run and one inserted before it is not; a
// removed task's link leads nowhere, which ends a walk standing on it.
#include "framework/tasks/Task.h"
#include "engine/routines/IRoutine.h"

#include <cstddef>
#include <memory>
#include <span>

namespace Kestro::Skyrondel::Utility::Tasks::Tracks {

class Track : public std::enable_shared_from_this<Track> {
    struct Link {
        std::shared_ptr<Task> task;
        std::shared_ptr<Link> next;
        Link* previous = nullptr;
    };

public:
    class Enumerator : public Engine::IRoutine {
    public:
        explicit Enumerator(std::shared_ptr<const Track> track) : track(std::move(track)) {}
        bool MoveNext() override;
        const Engine::YieldValue& Current() const override { return current; }
        void Reset() override;

    private:
        std::shared_ptr<const Track> track;
        std::shared_ptr<Link> currentNode;
        Engine::YieldValue current;
    };

    class Iterator {
    public:
        explicit Iterator(const Link* link) : link(link) {}
        const std::shared_ptr<Task>& operator*() const { return link->task; }
        Iterator& operator++() {
            link = link->next.get();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.link == b.link; }

    private:
        const Link* link;
    };

    Track() = default;
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    ~Track();

    void Append(std::shared_ptr<Task> task);
    void Add(std::shared_ptr<Task> task) { Append(std::move(task)); }
    void Prepend(std::shared_ptr<Task> task);
    // Before or after the task at `index` (from 0); IndexOutOfRangeException for an index
    // below 0 or at or past the count.
    void InsertBefore(std::shared_ptr<Task> task, int index);
    void InsertAfter(std::shared_ptr<Task> task, int index);

    int Count() const { return count; }
    bool IsReadOnly() const { return false; }
    void Clear();
    bool Contains(const std::shared_ptr<Task>& item) const;
    // ArgumentOutOfRangeException for a negative index, ArgumentException when the tasks do
    // not fit behind it.
    void CopyTo(std::span<std::shared_ptr<Task>> array, int arrayIndex) const;
    // The first occurrence; false when there is none.
    bool Remove(const std::shared_ptr<Task>& item);

    std::shared_ptr<Enumerator> GetEnumerator() const { return std::make_shared<Enumerator>(shared_from_this()); }
    Iterator begin() const { return Iterator(first.get()); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Link* At(int index) const;
    void LinkAfter(Link* position, std::shared_ptr<Task> task);
    void Unlink(Link* link);

    std::shared_ptr<Link> first;
    Link* last = nullptr;
    int count = 0;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Tracks
