#include "gameplay/GameManager.h"

#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel {

Engine::Event<> GameManager::OnWin;
Engine::Event<> GameManager::OnGameOver;
Engine::Event<> GameManager::OnLevelStart;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    GameManager::OnWin.Clear();
    GameManager::OnGameOver.Clear();
    GameManager::OnLevelStart.Clear();
});
} // namespace

} // namespace Kestro::Skyrondel
