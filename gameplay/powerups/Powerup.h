#pragma once
// A powerup: an effect on a ball or the field that lasts a number of turn ends. A plain
// object, shared between the pickup that holds it and the balls that carry it. Gaining it
// starts the countdown, which lowers the turns left whenever every ball has landed and ends
// the powerup when none are left. A removed powerup keeps its holder, so it can never be
// gained again.
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <typeinfo>
#include <map>
#include <memory>

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
class SplitPlayer;
} // namespace Kestro::Skyrondel::PlayerManagement

namespace Kestro::Skyrondel::Powerups {

class Powerup : public std::enable_shared_from_this<Powerup> {
public:
    Powerup();
    Powerup(const Powerup&) = delete;
    Powerup& operator=(const Powerup&) = delete;
    virtual ~Powerup();

    // No ball holds it yet and the aiming gate is open.
    bool CanBeGained() const;

    // The base gain: counts it, remembers the ball, plays the pickup sound and starts the
    // countdown. A ball whose list already holds this very powerup fails with
    // InvalidOperationException.
    virtual void OnGain(PlayerManagement::BasePlayer& player);
    // A clone released from the ball carries it too; the base listens for its merge.
    virtual void SplitTo(PlayerManagement::SplitPlayer& clone);
    // The powerup arrived at the main ball from a clone.
    virtual void Merge() {}
    // The base removal: out of the main ball's list, countdown stopped.
    virtual void Remove();
    // True when the carried powerup is of this one's kind or of a kind derived from it;
    // each kind answers for itself, the base only for its exact type.
    virtual bool IsKindOf(const Powerup& carried) const;

    std::int32_t Duration() const { return remaining; }
    void SetDuration(std::int32_t value) { remaining = value; }
    bool IsUsed() const { return isUsed; }
    void SetIsUsed(bool value) { isUsed = value; }
    PlayerManagement::BasePlayer* UsingPlayer() const;
    void SetUsingPlayer(PlayerManagement::BasePlayer* player);

    // False: gaining it first ends every powerup of its kind the ball carries.
    bool canStack = false;
    // Counts in "powerups_collected"; its pickup may pay diamonds.
    bool isStatConsidered = false;
    Engine::Ref<Engine::AudioClip> pickupSfx;
    // The configured number of turn ends it lasts.
    std::int32_t duration = 0;

private:
    void CountDown();
    void ListenForMerge(PlayerManagement::SplitPlayer& clone);
    void OnCloneMerged(PlayerManagement::SplitPlayer& clone);
    void StopListening();

    std::int32_t remaining = 0;
    bool isUsed = false;
    Engine::Ref<PlayerManagement::BasePlayer> usingPlayer;
    Engine::Subscription countdown;
    // The clones it rides on, each with its merge subscription.
    std::map<const PlayerManagement::SplitPlayer*, Engine::Subscription> merges;
};

} // namespace Kestro::Skyrondel::Powerups
