#pragma once
// The display's sleep rule: how long the screen may stay idle before it dims, in seconds,
// or NeverSleep. On the desktop "never" keeps the screen saver off while the game runs.
namespace Engine {

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
};

} // namespace Engine
