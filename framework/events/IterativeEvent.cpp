/*
 * Raises a list of listeners through two walkers that share Call: InvokeAll goes through the list
 * in one run, OnePerStep is a coroutine that yields between listeners. Both hold a Walk, which
 * disposes the list's cursor when they finish, throw or are dropped. The list is shared, so
 * routines and converted actions own it alongside the event.
 */
#include "framework/events/IterativeEvent.h"

#include "framework/logging/DebugTimer.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Events {
namespace {
// An open walk of a listener list, ended exactly once when it goes out of scope.
class Walk {
public:
    explicit Walk(Collections::DualList<Extensions::Delegate>& list) : cursor(list.GetEnumerator()) {}
    ~Walk() { cursor.Dispose(); }
    // A copy would dispose the same cursor a second time.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    Collections::DualList<Extensions::Delegate>::Enumerator& cursor;
};

// Doubles braces so that a signature stays plain text inside a format string: "Box{T}.Run" becomes
// "Box{{T}}.Run".
std::string EscapeBraces(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '{' || c == '}') escaped += c;
    }
    return escaped;
}
} // namespace

IterativeEvent::IterativeEvent() : receivers(std::make_shared<Receivers>()) {}

IterativeEvent::IterativeEvent(Delegate listener) : IterativeEvent() { Add(std::move(listener)); }

IterativeEvent& IterativeEvent::Add(Delegate listener) {
    receivers->Add(std::move(listener));
    return *this;
}

IterativeEvent& IterativeEvent::Insert(int index, Delegate listener) {
    receivers->Insert(index, std::move(listener));
    return *this;
}

std::shared_ptr<IterativeEvent> operator+(std::shared_ptr<IterativeEvent> event, IterativeEvent::Delegate listener) {
    if (!event) event = std::make_shared<IterativeEvent>();
    event->Add(std::move(listener));
    return event;
}

std::shared_ptr<IterativeEvent> operator-(std::shared_ptr<IterativeEvent> event,
                                          const IterativeEvent::Delegate& listener) {
    // Removing the last listener leaves an empty event, not a null pointer.
    if (event) event->receivers->Remove(listener);
    return event;
}

IterativeEvent::operator Delegate() const {
    // The action owns the list, not the event, so it still works once the event is gone and also
    // calls listeners added after the conversion.
    return Delegate([list = receivers] { InvokeAll(*list); });
}

void IterativeEvent::InstantInvoke() { InvokeAll(*receivers); }

void IterativeEvent::InvokeAll(Receivers& list) {
    Walk walk(list);
    while (walk.cursor.MoveNext()) Call(walk.cursor.Current(), false);
}

Engine::Routine IterativeEvent::IterativeInvoke() { return OnePerStep(receivers, false); }

Engine::Routine IterativeEvent::IterativeInvokeWithLog() { return OnePerStep(receivers, true); }

// The list comes by value so that the coroutine itself keeps it alive. With two listeners, step
// one finds the first, step two calls it and finds the second, step three calls that and ends.
Engine::Routine IterativeEvent::OnePerStep(std::shared_ptr<Receivers> list, bool timed) {
    Walk walk(*list);
    if (!walk.cursor.MoveNext()) co_return;
    co_yield nullptr;
    while (true) {
        Call(walk.cursor.Current(), timed);
        if (!walk.cursor.MoveNext()) co_return;
        co_yield nullptr;
    }
}

void IterativeEvent::Call(const Delegate& listener, bool timed) {
    try {
        if (!timed) {
            listener();
            return;
        }
        // A listener that throws skips the log line, so times appear just for calls that returned.
        Logging::DebugTimer timer;
        listener();
        timer.LogMillisecondsFormat(EscapeBraces(GetSignature(listener)) + " took {0} ms");
        timer.Dispose();
    } catch (...) {
        auto inner = Engine::CaptureCurrentException();
        Engine::Exception failure("Iteration of listeners failed at " + GetSignature(listener) + "\n" + inner->Message());
        failure.SetInner(std::move(inner));
        throw failure;
    }
}

std::string IterativeEvent::GetSignature(const Delegate& listener) {
    return listener.ClassName() + "." + listener.MethodName();
}

} // namespace Kestro::Skyrondel::Utility::Events
