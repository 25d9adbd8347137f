#include "gameplay/GameManager.h"

#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel {

std::shared_ptr<Utility::Events::IterativeEvent> GameManager::OnWin;
Engine::Event<> GameManager::OnGameOver;
Engine::Event<> GameManager::OnLevelStart;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    GameManager::OnWin.reset();
    GameManager::OnGameOver.Clear();
    GameManager::OnLevelStart.Clear();
});
} // namespace

} // namespace Kestro::Skyrondel
