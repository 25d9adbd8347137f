#include "gameplay/player/BasePlayer.h"

#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel::PlayerManagement {

Engine::Event<> BasePlayer::OnAllPlayersLanded;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { BasePlayer::OnAllPlayersLanded.Clear(); });
} // namespace

} // namespace Kestro::Skyrondel::PlayerManagement
