/*
 * Turns pointer, wheel and keyboard input into handler calls on UI objects. Pointer finds the
 * state kept for its id and runs it through Press, Move or Release, which raycast for the object
 * under the point and leave enter and exit calls to MoveEnter. Events of the Input module come in
 * through FromInput. Text and keys go to the selected object, which a press changes through
 * SetSelected.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OverlayList.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Engine::EventSystem {
namespace {

struct PointerState {
    UiEventData data;
    // Set by a press that hit a raycast target and cleared by the release; Pointer's answer comes
    // from it.
    bool overUi = false;
};

struct State {
    // Map entries stay in place, so the reference Pointer holds survives a handler that brings in
    // another pointer id.
    std::map<int, PointerState> pointers;
    std::vector<Ref<Graphic>> hits;
    Ref<GameObject> selected;
};

State& Shared() {
    static ResettableStatic<State> state;
    return *state;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    // A null object has no ancestors, so when the pointer moves to nothing, the whole old chain
    // gets its exit calls.
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

// Exit for the objects left (from the old one up to the first shared ancestor), enter for
// the ones reached, as the pointer moves from one object to another.
void MoveEnter(UiEventData& data, GameObject* now) {
    GameObject* before = data.pointerEnter.Get();
    if (before == now) return;
    // Moving from a label in button A to button B on the same panel shares the panel: the label
    // and A are left, B is entered, and the panel hears nothing.
    GameObject* shared = before;
    while (shared && !IsAncestorOrSelf(shared, now)) shared = shared->Parent();
    for (GameObject* object = before; object && object != shared; object = object->Parent())
        ExecuteEvents::Execute(object, data, &IPointerExitHandler::OnPointerExit);
    // Changed between the two loops, so exit handlers still read the old object here and enter
    // handlers the new one.
    data.pointerEnter = now;
    std::vector<GameObject*> entered;
    for (GameObject* object = now; object && object != shared; object = object->Parent()) entered.push_back(object);
    // Collected from the inside out and walked backwards, so an ancestor is entered before its
    // descendants.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        ExecuteEvents::Execute(*it, data, &IPointerEnterHandler::OnPointerEnter);
}

GameObject* ObjectUnder(Vector2 screen) {
    Graphic* target = RaycastTarget(screen);
    return target ? target->GetGameObject() : nullptr;
}

void Press(PointerState& pointer, Vector2 screen) {
    UiEventData& data = pointer.data;
    // What a hovering mouse is over stays entered.
    UiEventData fresh;
    fresh.pointerId = data.pointerId;
    // Carried over so that MoveEnter below can send the exits; the other fields of the last press
    // fall back to their defaults.
    fresh.pointerEnter = data.pointerEnter;
    data = fresh;
    data.position = data.pressPosition = screen;
    GameObject* hit = ObjectUnder(screen);
    pointer.overUi = hit != nullptr;
    MoveEnter(data, hit);
    data.rawPointerPress = hit;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses must still be remembered, or Release would
    // have nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Null when nothing under the press handles selection, which clears the current one.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectable != Selected()) SetSelected(selectable);
}

void Move(PointerState& pointer, Vector2 screen) {
    UiEventData& data = pointer.data;
    // Taken before the position is overwritten: from (100, 200) to (104, 197) gives (4, -3).
    data.delta = screen - data.position;
    data.position = screen;
    MoveEnter(data, ObjectUnder(screen));
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not summed along the way: a press at (0, 0) moved to (6, 8)
    // is 10 away and begins the drag, and OnDrag follows in the same move.
    if (!data.dragging && (screen - data.pressPosition).Magnitude() >= DragThreshold) {
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
            // The up call comes now, and the reset after it keeps Release from clicking this
            // object.
            ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
            data.pointerPress.Reset();
        }
    }
    if (data.dragging) ExecuteEvents::Execute(drag, data, &IDragHandler::OnDrag);
}

void Release(PointerState& pointer, Vector2 screen) {
    UiEventData& data = pointer.data;
    data.delta = screen - data.position;
    data.position = screen;
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    // Looked up after the up handler ran, so what that handler showed or hid counts for the click.
    GameObject* under = ObjectUnder(screen);
    // Compares handlers, not hits: letting go over a button's label finds the button and clicks
    // it.
    if (pressed && ExecuteEvents::GetEventHandler<IPointerClickHandler>(under) == pressed)
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging) ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    // Cleared only after the up, click and end-drag calls, whose handlers can still read these
    // fields.
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    pointer.overUi = false;
    // A finger is only known while it is down, so it leaves what it was over; the mouse
    // stays and hovers on.
    if (data.pointerId != MousePointer) MoveEnter(data, nullptr);
    else MoveEnter(data, under);
}

bool FromInput(const PointerEvent& event) {
    const UiPointerAction action = event.action == PointerAction::Down ? UiPointerAction::Down
                                   : event.action == PointerAction::Move ? UiPointerAction::Move
                                                                         : UiPointerAction::Up;
    return Pointer(event.pointerId, action, InputCanvasToScreen(event.position));
}

// The constant is there for its initialiser, which registers the filter.
[[maybe_unused]] const bool hooked = [] {
    Input::SetUiFilter(&FromInput);
    return true;
}();

} // namespace

Vector2 InputCanvasToScreen(Vector2 canvas) {
    const Viewport& viewport = Viewport::Current();
    const Vector2 window = viewport.WindowSize();
    // The smaller ratio fits the whole canvas. For 540 x 960 units in a 1080 x 2160 window the
    // ratios are 2 and 2.25, so the scale is 2, the bars are (0, 120), and the point (270, 480)
    // lands on (540, 1080), the middle.
    const float scale = std::min(window.x / Input::CanvasWidth, window.y / Input::CanvasHeight);
    const Vector2 bars((window.x - Input::CanvasWidth * scale) / 2, (window.y - Input::CanvasHeight * scale) / 2);
    return viewport.WindowToScreen(canvas * scale + bars);
}

Graphic* RaycastTarget(Vector2 screen) {
    auto& hits = Shared().hits;
    OverlayList::Raycast(screen, hits);
    Graphic* first = hits.empty() ? nullptr : hits.front().Get();
    // Emptied so that the shared list holds no refs between calls.
    hits.clear();
    return first;
}

bool Pointer(int pointerId, UiPointerAction action, Vector2 screen) {
    auto& pointers = Shared().pointers;
    // Creates the entry on first use, which lets a mouse that was never pressed hover.
    PointerState& pointer = pointers[pointerId];
    pointer.data.pointerId = pointerId;
    // A move or release belongs to the UI when its press did.
    if (action == UiPointerAction::Down) Press(pointer, screen);
    // Read after Press has set the flag and before Release clears it, so both ends of a press give
    // the same answer.
    const bool taken = pointer.overUi;
    if (action == UiPointerAction::Move) Move(pointer, screen);
    if (action == UiPointerAction::Up) {
        Release(pointer, screen);
        // Ends the life of `pointer`, which must not be used after this.
        if (pointerId != MousePointer) pointers.erase(pointerId);
    }
    return taken;
}

bool Scroll(Vector2 screen, Vector2 delta) {
    UiEventData data;
    data.position = screen;
    data.scrollDelta = delta;
    return ExecuteEvents::ExecuteHierarchy(ObjectUnder(screen), data, &IScrollHandler::OnScroll) != nullptr;
}

bool IsPointerOverUi(int pointerId) {
    const auto& pointers = Shared().pointers;
    auto found = pointers.find(pointerId);
    // Uses find, so that asking about an unknown id adds no entry.
    return found != pointers.end() && found->second.overUi;
}

GameObject* Selected() { return Shared().selected.Get(); }

namespace {
template <class Call>
void ForEachSelectHandler(GameObject* object, Call call) {
    // There is no check for being active, so an object hidden while selected still hears that it
    // was deselected.
    if (!object) return;
    const WalkSnapshot snapshot(object->Components());
    for (const auto& component : snapshot)
        if (auto* handler = dynamic_cast<ISelectHandler*>(component.get())) Console::Guard([&] { call(*handler); });
}
template <class Call>
void ForEachKeyboardHandler(Call call) {
    GameObject* object = Selected();
    // An inactive object stays selected but gets no keys.
    if (!object || !object->ActiveInHierarchy()) return;
    const WalkSnapshot snapshot(object->Components());
    for (const auto& component : snapshot)
        if (auto* handler = dynamic_cast<IKeyboardHandler*>(component.get())) Console::Guard([&] { call(*handler); });
}
} // namespace

void SetSelected(GameObject* object) {
    GameObject* old = Selected();
    if (old == object) return;
    // Stored before the handlers run, so Selected() already gives the new object inside
    // OnDeselect, and selecting it again from there returns early.
    Shared().selected = object;
    ForEachSelectHandler(old, [](ISelectHandler& handler) { handler.OnDeselect(); });
    ForEachSelectHandler(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void TextInput(const char* utf8) {
    ForEachKeyboardHandler([utf8](IKeyboardHandler& handler) { handler.OnTextInput(utf8); });
}

void Key(UiKey key, bool shift) {
    ForEachKeyboardHandler([key, shift](IKeyboardHandler& handler) { handler.OnKey(key, shift); });
}

} // namespace Engine::EventSystem
