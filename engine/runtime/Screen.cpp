#include "engine/runtime/Screen.h"

#include "engine/base/StaticReset.h"

#include <SDL.h>

namespace Engine {
namespace {
int& Timeout() {
    static int timeout = Screen::SystemSetting;
    static const bool registered = StaticReset::Register([] { Timeout() = Screen::SystemSetting; });
    (void)registered;
    return timeout;
}
} // namespace

int Screen::SleepTimeout() { return Timeout(); }

void Screen::SetSleepTimeout(int seconds) {
    Timeout() = seconds;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (seconds == NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

} // namespace Engine
