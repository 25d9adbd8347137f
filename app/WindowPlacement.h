#pragma once
// Where the window opens: the largest portrait (9:16) size that fits the display's usable
// area (without panels and docks) together with its window frame, never larger than the
// canvas's own size, centred in that area.
#include <SDL.h>

namespace App {

struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0; // what the window manager adds; 0 when unknown
};

// The window's inner area, as SDL places windows.
SDL_Rect PlaceWindow(const SDL_Rect& usable, const WindowFrame& frame, int maxWidth, int maxHeight);

} // namespace App
