/*
 * Keeps at most one listener on the static win delegate. Start first stops the old one, so a
 * repeated start cannot count a win twice; Stop subtracts the same listener.
 */
#include "gameplay/powerups/WinCounter.h"

#include "config/playerdata/WrappingInt.h"
#include "gameplay/GameManager.h"

namespace Kestro::Skyrondel::Powerups {

void WinCounter::Start() {
    Stop();
    listener = Extensions::Delegate([get = get, set = set] {
        Mapping& mapping = *Mapping::Instance();
        (mapping.*set)(WrappingAdd((mapping.*get)(), 1));
    });
    GameManager::OnWin = GameManager::OnWin + listener;
}

void WinCounter::Stop() {
    if (!listener) return;
    GameManager::OnWin = GameManager::OnWin - listener;
    listener = nullptr;
}

} // namespace Kestro::Skyrondel::Powerups
