#pragma once
// A clone ball, released after the launched main ball or split off by the splitter
// powerup: it starts with the main ball's number and powerups, destroys elements for
// itself, and once it is expired and both balls rest it flies into the main ball, which
// gains every point the clone earned. A give-up or a return to the menu removes it; at a
// win it flies out towards the win screen like the main ball and then goes.
#include "core/extensions/Delegate.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/powerups/PowerupManager.h"

#include <cstdint>

namespace Kestro::Skyrondel::PlayerManagement {

class SplitPlayer : public BasePlayer {
public:
    static constexpr float MergeTime = 0.2f;

    // True while a clone exists: more than one ball is alive.
    static bool AnyExist() { return BasePlayer::PlayerInstances().size() > 1; }

    // Raised with the clone at the end of its merge, just before it goes.
    Engine::Event<SplitPlayer&> OnMerge;

    // With copyPowerups the clone takes the main ball's present powerups.
    void Init(bool copyPowerups);
    // Each powerup but the splitters rides on this clone too; nothing is gained again.
    void CopyPowerups(const Powerups::PowerupManager::List& powerups);

    // Sends the clone off; its floor bounces keep this speed, as the main ball's keep its
    // launch speed.
    void Release(Engine::Vector2 velocity);

    bool IsExpired() const { return isExpired; }
    void SetIsExpired(bool value) { isExpired = value; }
    bool IsMerging() const { return isMerging; }
    void SetIsMerging(bool value) { isMerging = value; }
    std::int32_t LevelsGained() const { return levelsGained; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnElementDestroyed(Elements::Element& element, BasePlayer& ball) override;

private:
    static Engine::Routine MergeRoutine(Engine::Ref<SplitPlayer> self);
    static Engine::Routine FlyOutAndLeave(Engine::Ref<SplitPlayer> self);
    void Leave();

    std::int32_t levelsGained = 0;
    bool isExpired = false;
    bool isMerging = false;
    Extensions::Delegate winListener;
};

} // namespace Kestro::Skyrondel::PlayerManagement
