#include "gameplay/player/Player.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel::PlayerManagement {

Engine::Event<> Player::OnPlayerLaunched;

namespace {
Engine::Ref<Player>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<Player>> instance;
    return *instance;
}
bool& Gate() {
    static Engine::ResettableStatic<bool> open(false);
    return *open;
}
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { Player::OnPlayerLaunched.Clear(); });
} // namespace

Player* Player::Instance() { return InstanceSlot().Get(); }

void Player::Awake() {
    InstanceSlot() = this;
    BasePlayer::Awake();
}

bool Player::CanMove() { return Gate(); }
void Player::SetCanMove(bool value) { Gate() = value; }

} // namespace Kestro::Skyrondel::PlayerManagement
