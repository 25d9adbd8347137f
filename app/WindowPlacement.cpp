#include "app/WindowPlacement.h"

#include <algorithm>

namespace App {

SDL_Rect PlaceWindow(const SDL_Rect& usable, const WindowFrame& frame, int maxWidth, int maxHeight) {
    const int roomWidth = usable.w - frame.left - frame.right, roomHeight = usable.h - frame.top - frame.bottom;
    // Whole steps keep the shape exact: 9 pixels across for every 16 down.
    const int steps = std::max(std::min({maxWidth / 9, maxHeight / 16, roomWidth / 9, roomHeight / 16}), 1);
    SDL_Rect window{0, 0, steps * 9, steps * 16};
    window.x = usable.x + frame.left + (roomWidth - window.w) / 2;
    window.y = usable.y + frame.top + (roomHeight - window.h) / 2;
    return window;
}

} // namespace App
