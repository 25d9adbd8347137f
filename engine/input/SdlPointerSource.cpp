/*
 * Sorts SDL events by type, works out a pointer id, an action and a point in window units, and
 * passes them through Queue, which converts the point to the canvas and hands the event to Input.
 * The mouse needs no memory, while fingers share one map from SDL finger id to pointer id. IdFor
 * adds to that map and a finger's release removes from it.
 */
#include "engine/input/SdlPointerSource.h"

#include "engine/base/ResettableStatic.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace Engine::SdlPointerSource {
namespace {

std::map<SDL_FingerID, int>& Fingers() {
    static ResettableStatic<std::map<SDL_FingerID, int>> fingers;
    return *fingers;
}

int IdFor(SDL_FingerID finger) {
    auto& fingers = Fingers();
    if (auto found = fingers.find(finger); found != fingers.end()) return found->second;
    // Finds the lowest id no held finger has: with 1 and 2 held and 1 lifted, the next finger gets
    // 1 again. It starts at 1 because 0 is the mouse.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers[finger] = id;
    return id;
}

void Queue(int id, PointerAction action, Vector2 windowPoint, Vector2 windowSize) {
    Input::Enqueue({id, action, WindowToCanvas(windowPoint, windowSize)});
}

} // namespace

Vector2 WindowToCanvas(Vector2 windowPoint, Vector2 windowSize) {
    return Viewport::WindowToPointer(windowPoint, windowSize);
}

bool Handle(const SDL_Event& event, Vector2 windowSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        Queue(0, event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
              {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize);
        return true;
    case SDL_MOUSEMOTION:
        // Without the button it hovers; SDL's mouse copy of a finger never does.
        if (!(event.motion.state & SDL_BUTTON_LMASK) && event.motion.which == SDL_TOUCH_MOUSEID) return false;
        Queue(0, PointerAction::Move, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
              windowSize);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = IdFor(event.tfinger.fingerId);
        const PointerAction action = event.type == SDL_FINGERDOWN   ? PointerAction::Down
                                     : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
        // SDL gives finger positions as fractions of the window: 0.5 in a window 400 wide is 200.
        Queue(id, action, {event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}, windowSize);
        // Erased only after queueing, so the release still carries the id of its press.
        if (action == PointerAction::Up) Fingers().erase(event.tfinger.fingerId);
        return true;
    }
    case SDL_WINDOWEVENT:
        // The mouse left the window: it hovers nothing. The window event is still the
        // application's, so this says nothing of pointers.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK))
            Queue(0, PointerAction::Move, {-1, -1}, windowSize);
        // False even when a hover move was queued above.
        return false;
    default: return false;
    }
}

} // namespace Engine::SdlPointerSource
