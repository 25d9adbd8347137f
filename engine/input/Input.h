#pragma once
// The pointers of this frame. Events queued by the window pump (or a replay) take effect in
// the frame's input step: a press begins a pointer, a move while pressed drags it, a
// release ends it (and clicks); an ended pointer is gone from the next frame on. A move
// while not pressed (the mouse hovering) reaches only the UI.
#include "engine/input/PointerEvent.h"

#include <vector>

namespace Engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 delta; // moved this frame
    Vector2 pressPosition;
    PointerPhase phase = PointerPhase::Began;
    bool overUi = false; // pressed on the UI: the listeners do not hear of it
};

class Input {
public:
    static constexpr float CanvasWidth = 540;
    static constexpr float CanvasHeight = 960;

    // Null when the pointer is not down (and was not released this frame).
    static const Pointer* GetPointer(int id);
    static const std::vector<Pointer>& Pointers();
    // Touch fingers down or released this frame; the mouse does not count.
    static int TouchCount();

    static void Enqueue(const PointerEvent& event);
    static void AddListener(IPointerListener& listener);
    static void RemoveListener(IPointerListener& listener);
    // The UI sees every event before the listeners; when it takes a press (a press on a UI
    // target), that pointer's drag, release and click do not reach the listeners either.
    using UiFilter = bool (*)(const PointerEvent& event);
    static void SetUiFilter(UiFilter filter);

    // The input step: applies the queued events and tells the listeners.
    static void ProcessQueued();
};

} // namespace Engine
