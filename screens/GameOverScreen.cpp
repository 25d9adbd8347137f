#include "screens/GameOverScreen.h"

#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> GameOverScreen::OnGiveUp;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { GameOverScreen::OnGiveUp.Clear(); });
} // namespace

} // namespace Kestro::Skyrondel::UI::Popups
