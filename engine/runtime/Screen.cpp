/*
 * Stores the sleep setting and turns it into SDL's screen saver switch, which every value but
 * NeverSleep leaves enabled.
 */
#include "engine/runtime/Screen.h"

#include "engine/base/ResettableStatic.h"

#include <SDL.h>

namespace Engine {
namespace {
int& Timeout() {
    static ResettableStatic<int> timeout(Screen::SystemSetting);
    return *timeout;
}
} // namespace

int Screen::SleepTimeout() { return Timeout(); }

void Screen::SetSleepTimeout(int seconds) {
    Timeout() = seconds;
    // Without SDL's video subsystem only the stored value changes.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (seconds == NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

} // namespace Engine
