#pragma once
// Pointer and keyboard input for the UI. A pointer goes down, moves and goes up at points
// in screen pixels; the topmost raycast target under it (see OverlayList::Raycast) gets
// the press, bubbling to the nearest ancestor with a handler. Moving past DragThreshold
// pixels begins a drag of the nearest drag handler; a drag that starts on another object
// than the press takes the press away (a button in a scroll view does not click after a
// drag). A release over the object that took the press clicks it. The pressed object
// that handles selection becomes the selected one and hears the keyboard.
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <string_view>

namespace Engine {

class GameObject;
class Graphic;

enum class UiPointerAction { Down, Move, Up };

namespace EventSystem {

inline constexpr float DragThreshold = 10;
// The mouse hovers: moved without a press it enters and leaves what it is over, and it
// stays over what it was released on. Fingers are over something only while down.
inline constexpr int MousePointer = 0;

// Pointer events of engine/input (canvas units from the top left, letterboxed) reach the
// UI through this same entry, before the game's pointer listeners.
// True when the UI took the pointer: it went down over a raycast target (and, for a move
// or release, it did so when it went down). The game's own pointer code ignores those.
bool Pointer(int pointerId, UiPointerAction action, Vector2 screen);
// The point of the letterboxed 540 x 960 input canvas (top left, y down) in screen pixels.
Vector2 InputCanvasToScreen(Vector2 canvas);
// A wheel turn over the UI; true when a scroll handler took it.
bool Scroll(Vector2 screen, Vector2 delta);
// The topmost raycast target under the point, or null.
Graphic* RaycastTarget(Vector2 screen);
// Whether the pointer is down and was taken by the UI.
bool IsPointerOverUi(int pointerId);

GameObject* Selected();
// Deselects the old object and selects the new one (null for none).
void SetSelected(GameObject* object);
void TextInput(const char* utf8);
void Key(UiKey key, bool shift = false);

} // namespace EventSystem

} // namespace Engine
