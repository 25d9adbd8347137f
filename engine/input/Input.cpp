/*
 * Keeps the pointer list, the event queue and the listeners in one shared state, and turns queued
 * events into pointer changes and listener calls. Enqueue only stores an event; ProcessQueued
 * first ages the pointers of the last step, then applies the events in order. Each press is
 * offered to the UI filter before the listeners, and its answer decides who hears the rest of that
 * gesture.
 */
#include "engine/input/Input.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"

#include <algorithm>

namespace Engine {
namespace {

struct State {
    std::vector<Pointer> pointers;
    std::vector<PointerEvent> queued;
    std::vector<PointerEvent> processing;
    std::vector<IPointerListener*> listeners;
};

State& Shared() {
    static ResettableStatic<State> state;
    return *state;
}

// Set once by the UI when the program starts; not part of the state a reset clears.
Input::UiFilter& Filter() {
    static Input::UiFilter filter = nullptr;
    return filter;
}

bool TakenByUi(const PointerEvent& event) { return Filter() && Filter()(event); }

Pointer* Find(int id) {
    auto& pointers = Shared().pointers;
    auto found = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return found == pointers.end() ? nullptr : &*found;
}

template <class Call>
void Tell(const Pointer& pointer, Vector2 delta, Call call) {
    const PointerEventData data{pointer.id, pointer.position, delta, pointer.pressPosition};
    // A listener may add or remove listeners: tell the ones registered now.
    const std::vector<IPointerListener*> listeners = Shared().listeners;
    // The loop walks the copy but checks the live list before each call, so a listener that an
    // earlier one removed is not called, even if it has since been destroyed. One added meanwhile
    // first hears the next notification.
    for (IPointerListener* listener : listeners) {
        const auto& current = Shared().listeners;
        if (std::find(current.begin(), current.end(), listener) == current.end()) continue;
        Console::Guard([&] { call(*listener, data); });
    }
}

void Apply(const PointerEvent& event) {
    auto& pointers = Shared().pointers;
    Pointer* pointer = Find(event.pointerId);
    // A pointer released earlier in this step is still listed as Ended, so it counts as not
    // pressed. A new press then reuses its entry, which keeps one entry for each id.
    const bool pressed = pointer && pointer->phase != PointerPhase::Ended;
    switch (event.action) {
    case PointerAction::Down:
        if (pressed) return; // a second press of a held pointer changes nothing
        if (!pointer) pointer = &pointers.emplace_back();
        *pointer = {event.pointerId, event.position, {}, event.position, PointerPhase::Began};
        // The filter's answer to the press is kept until release; its answers to later moves and
        // the release are ignored.
        pointer->overUi = TakenByUi(event);
        if (!pointer->overUi) Tell(*pointer, {}, [](IPointerListener& l, const PointerEventData& d) { l.OnPointerDown(d); });
        break;
    case PointerAction::Move: {
        if (!pressed) {
            // Hovering is no drag: only the UI hears of it (enter and exit).
            TakenByUi(event);
            return;
        }
        const Vector2 delta = event.position - pointer->position;
        pointer->position = event.position;
        // The pointer sums the whole frame's movement, while listeners get each step: moves from x
        // 10 to 13 and then 15 send drags of 3 and 2 and leave a delta of 5.
        pointer->delta += delta;
        // Began outlasts moves in the same frame, so code that reads phases after the step does
        // not miss the press.
        if (pointer->phase != PointerPhase::Began) pointer->phase = PointerPhase::Moved;
        TakenByUi(event);
        if (!pointer->overUi) Tell(*pointer, delta, [](IPointerListener& l, const PointerEventData& d) { l.OnDrag(d); });
        break;
    }
    case PointerAction::Up: {
        if (!pressed) return;
        const Vector2 delta = event.position - pointer->position;
        pointer->position = event.position;
        pointer->delta += delta;
        pointer->phase = PointerPhase::Ended;
        // The copy keeps the release data steady through the filter and both notifications, even
        // if one of them changes the pointer list.
        const Pointer released = *pointer;
        TakenByUi(event);
        if (released.overUi) break;
        Tell(released, delta, [](IPointerListener& l, const PointerEventData& d) { l.OnPointerUp(d); });
        Tell(released, delta, [](IPointerListener& l, const PointerEventData& d) { l.OnPointerClick(d); });
        break;
    }
    }
}

} // namespace

const Pointer* Input::GetPointer(int id) { return Find(id); }

const std::vector<Pointer>& Input::Pointers() { return Shared().pointers; }

int Input::TouchCount() {
    const auto& pointers = Shared().pointers;
    return static_cast<int>(std::count_if(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.id > 0; }));
}

void Input::Enqueue(const PointerEvent& event) { Shared().queued.push_back(event); }

void Input::AddListener(IPointerListener& listener) {
    auto& listeners = Shared().listeners;
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void Input::RemoveListener(IPointerListener& listener) {
    auto& listeners = Shared().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

void Input::SetUiFilter(UiFilter filter) { Filter() = filter; }

void Input::ProcessQueued() {
    auto& state = Shared();
    // Ended pointers are dropped here and not at release, so they stay readable until the next
    // step.
    std::erase_if(state.pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& pointer : state.pointers) {
        pointer.phase = PointerPhase::Stationary;
        pointer.delta = {};
    }
    // The swap leaves queued free for events that a listener adds during the loop. They wait for
    // the next step, and the vector being walked does not grow.
    std::swap(state.queued, state.processing);
    for (const PointerEvent& event : state.processing) Apply(event);
    state.processing.clear();
}

} // namespace Engine
