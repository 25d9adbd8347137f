#pragma once
// An event whose listeners run all at once or one per frame, in the order they were added.
// Listeners added or removed during a raise do not change that raise. Only one raise of an
// event may be open at a time (all walks of its list share one cursor). A failing listener
// stops the raise with an Exception "Iteration of listeners failed at Class.Method" plus a
// line feed and the listener's message, the listener's failure attached; the walk is
// released also then, and when a one-per-frame routine is dropped before its end.
// Held in a shared pointer that starts null, it is made by its first `event + listener`.
#include "core/collections/DualList.h"
#include "core/extensions/Delegate.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::Events {

class IterativeEvent {
public:
    using Delegate = Kestro::Skyrondel::Extensions::Delegate;

    IterativeEvent();
    // An event holding that one listener.
    IterativeEvent(Delegate listener);

    IterativeEvent& Add(Delegate listener);
    IterativeEvent& Insert(int index, Delegate listener);
    // A null event is made first.
    friend std::shared_ptr<IterativeEvent> operator+(std::shared_ptr<IterativeEvent> event, Delegate listener);
    // Removes the first equal listener; a null event stays null.
    friend std::shared_ptr<IterativeEvent> operator-(std::shared_ptr<IterativeEvent> event, const Delegate& listener);
    // An action that raises this event at once.
    operator Delegate() const;

    void InstantInvoke();
    // The first step only looks; each later step calls one listener and the step that calls
    // the last one also ends the routine: n listeners take n + 1 steps.
    Engine::Routine IterativeInvoke();
    // The same, writing "Class.Method took N ms" to the console after each call.
    Engine::Routine IterativeInvokeWithLog();

    static std::string GetSignature(const Delegate& listener);
    int Count() const { return receivers->Count(); }

private:
    using Receivers = Collections::DualList<Delegate>;
    static void InvokeAll(Receivers& list);
    static void Call(const Delegate& listener, bool timed);
    static Engine::Routine OnePerStep(std::shared_ptr<Receivers> list, bool timed);

    std::shared_ptr<Receivers> receivers; // shared with open routines, which may outlive the event
};

} // namespace Kestro::Skyrondel::Utility::Events
