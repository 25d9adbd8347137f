/*
 * Runs a powerup's life from gain to removal through event subscriptions. OnGain hooks the
 * countdown to the landing of all balls, and CountDown calls the virtual Remove at the end. Each
 * clone carrying the powerup is watched for its merge, which may hand the powerup over to the main
 * ball.
 */
#include "gameplay/powerups/Powerup.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/SplitPlayer.h"
#include "gameplay/powerups/PowerupManager.h"
#include "services/audio/SfxManager.h"

namespace Kestro::Skyrondel::Powerups {

using PlayerManagement::BasePlayer;
using PlayerManagement::Player;
using PlayerManagement::SplitPlayer;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

Powerup::Powerup() = default;
Powerup::~Powerup() { StopListening(); }

BasePlayer* Powerup::UsingPlayer() const { return usingPlayer.Get(); }
void Powerup::SetUsingPlayer(BasePlayer* player) { usingPlayer = player; }

bool Powerup::CanBeGained() const { return !usingPlayer && Player::CanMove(); }

void Powerup::OnGain(BasePlayer& player) {
    if (player.PowerupManager().HasPowerup(*this)) throw Engine::Exception();
    if (isStatConsidered) {
        auto& mapping = *ConfigMapping::Instance();
        mapping.SetCollectedPowerups(WrappingAdd(mapping.CollectedPowerups(), 1));
    }
    if (auto* clone = dynamic_cast<SplitPlayer*>(&player)) ListenForMerge(*clone);
    usingPlayer = &player;
    if (auto* sfx = SfxManager::Instance()) sfx->Play(pickupSfx.Get());
    isUsed = true;
    remaining = duration;
    // Weak: the last list holding the powerup may drop it while the landing is raised.
    countdown = BasePlayer::OnAllPlayersLanded.Subscribe([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->CountDown();
    });
}

void Powerup::CountDown() {
    if (!isUsed) return;
    // Three turns left end at the third landing; 0 or 1 both end at the first.
    if (--remaining <= 0) Remove();
}

void Powerup::SplitTo(SplitPlayer& clone) { ListenForMerge(clone); }

void Powerup::ListenForMerge(SplitPlayer& clone) {
    // One subscription for each clone, or a merge would be handled twice.
    if (merges.contains(&clone)) return;
    merges[&clone] = clone.OnMerge.Subscribe([weak = weak_from_this()](SplitPlayer& merged) {
        if (auto self = weak.lock()) self->OnCloneMerged(merged);
    });
}

void Powerup::OnCloneMerged(SplitPlayer& clone) {
    merges.erase(&clone);
    // Only what the clone picked up itself comes back: a copy of the main ball's that the main
    // ball ended meanwhile (a newer one of its kind replaced it) must stay ended.
    Player* main = Player::Instance();
    if (remaining <= 0 || !main || usingPlayer.Get() != &clone || main->PowerupManager().HasPowerup(*this)) return;
    // Set before the receipt: a kind that tests CanBeGained then skips its gain, so the turns left
    // and the countdown carry on and the powerup is appended without a second gain.
    usingPlayer = main;
    const auto keepAlive = shared_from_this();
    main->PowerupManager().ReceivePowerup(keepAlive);
    Merge();
}

void Powerup::Remove() {
    // Only the main ball's list is touched; a clone's list keeps its pointer, so Remove can run
    // again on the same object and overrides must bear that.
    if (Player* main = Player::Instance()) main->PowerupManager().LosePowerup(*this);
    countdown.Reset();
}

bool Powerup::IsKindOf(const Powerup& carried) const { return typeid(carried) == typeid(*this); }

void Powerup::StopListening() {
    countdown.Reset();
    merges.clear();
}

} // namespace Kestro::Skyrondel::Powerups
