#include "gameplay/player/Player.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::PlayerManagement {

Engine::Event<> Player::OnPlayerLaunched;

namespace {
bool& Gate() {
    static Engine::ResettableStatic<bool> open(false);
    return *open;
}
Engine::Ref<Player>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<Player>> instance;
    return *instance;
}
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { Player::OnPlayerLaunched.Clear(); });
} // namespace

Player* Player::Instance() { return InstanceSlot().Get(); }
void Player::Awake() { InstanceSlot() = this; }

bool Player::CanMove() { return Gate(); }
void Player::SetCanMove(bool value) { Gate() = value; }

} // namespace Kestro::Skyrondel::PlayerManagement
