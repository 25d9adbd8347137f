#pragma once
// Pointer input as the window (or a replay) reports it: positions in the 540 x 960 canvas,
// origin top left, y down. The mouse's left button is pointer 0; touch fingers take the
// further ids.
#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    PointerAction action = PointerAction::Down;
    Vector2 position;
};

// What a listener is told of a press, a drag step, a release or a click.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;         // since the pointer's previous event
    Vector2 pressPosition; // where it went down
};

// The UI side registers these with Input; every press, drag, release and click reaches
// each registered listener in registration order.
class IPointerListener {
public:
    virtual ~IPointerListener() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

} // namespace Engine
