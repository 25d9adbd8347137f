#pragma once
// Turns SDL's mouse and finger events into queued pointer events. The left mouse button is
// pointer 0 (SDL also reports the first finger as the mouse, so that finger is pointer 0
// too); each finger takes the lowest free id from 1 while it is down. The mouse moved
// without the button, or leaving the window, is a move of pointer 0 that hovers.
#include "engine/math/Vector2.h"

union SDL_Event;

namespace Engine::SdlPointerSource {

// A point in the window (SDL's window units) in canvas units, the letterbox bars removed.
Vector2 WindowToCanvas(Vector2 windowPoint, Vector2 windowSize);

// Queues what the event says of pointers; false when it says nothing of them.
bool Handle(const SDL_Event& event, Vector2 windowSize);

} // namespace Engine::SdlPointerSource
