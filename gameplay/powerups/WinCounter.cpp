#include "gameplay/powerups/WinCounter.h"

#include "gameplay/GameManager.h"

namespace Kestro::Skyrondel::Powerups {

void WinCounter::Start() {
    Stop();
    listener = Extensions::Delegate([count = increment] { count(); });
    GameManager::OnWin = GameManager::OnWin + listener;
}

void WinCounter::Stop() {
    if (!listener) return;
    GameManager::OnWin = GameManager::OnWin - listener;
    listener = nullptr;
}

} // namespace Kestro::Skyrondel::Powerups
