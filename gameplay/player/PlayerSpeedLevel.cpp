/*
 * Recomputes the bonus at each collision and each time this ball destroys an element, then applies
 * only the difference to the ball's level, so points gained meanwhile survive. Awake finds the
 * ball and its bounce tracking on the same object and hooks into three sources; OnDestroy takes
 * those hooks out again. A win and a landed turn both lead to RemoveBonus, which sets the bonus to
 * zero along the same path.
 */
#include "gameplay/player/PlayerSpeedLevel.h"

#include "config/variables/ConfigMapping.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/PlayerBounceCorrection.h"

#include <cmath>

using Kestro::Skyrondel::PlayerManagement::PlayerSpeedLevel;

ENGINE_REFLECT(PlayerSpeedLevel, "Kestro.Skyrondel.PlayerManagement.PlayerSpeedLevel", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("possibleLevels", &PlayerSpeedLevel::possibleLevels);
}

namespace Kestro::Skyrondel::PlayerManagement {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

void PlayerSpeedLevel::Awake() {
    Behaviour::Awake();
    player = GetGameObject()->GetComponent<BasePlayer>();
    bounceCorrection = GetGameObject()->GetComponent<PlayerBounceCorrection>();
    Elements::Element::OnElementDestroyedByPlayer.Add(ENGINE_BIND(this, PlayerSpeedLevel, OnElementDestroyed));
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, PlayerSpeedLevel, RemoveBonus));
    TurnManager::Register(ENGINE_BIND(this, PlayerSpeedLevel, RemoveBonus), TurnManager::Require::Landed);
    subscribed = true;
}

// Clones are destroyed at every merge: nothing may call into a ball that is gone.
void PlayerSpeedLevel::OnDestroy() {
    Unsubscribe();
    Behaviour::OnDestroy();
}

void PlayerSpeedLevel::Unsubscribe() {
    // A second call does nothing, and neither does a call on an object whose Awake never
    // subscribed.
    if (!subscribed) return;
    subscribed = false;
    Elements::Element::OnElementDestroyedByPlayer.Remove(ENGINE_BIND(this, PlayerSpeedLevel, OnElementDestroyed));
    GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, PlayerSpeedLevel, RemoveBonus));
    TurnManager::Unregister(ENGINE_BIND(this, PlayerSpeedLevel, RemoveBonus));
}

void PlayerSpeedLevel::OnCollisionEnter2D(const Engine::Collision2D&) { UpdateBonusLevel(); }

void PlayerSpeedLevel::OnElementDestroyed(Elements::Element&, BasePlayer& ball) {
    // The event reports destructions by any ball, so the ball that did it is compared with this
    // one.
    if (&ball == player.Get()) UpdateBonusLevel();
}

void PlayerSpeedLevel::UpdateBonusLevel() {
    if (!ConfigMapping::Instance()->NumberRaisedWithSpeed()) return;
    auto* correction = bounceCorrection.Get();
    if (!correction) return;
    const float speed = correction->Velocity();
    const auto range = correction->VelocityRange();
    if (!range.Contains(speed, true)) return;
    // The position in the speed range, 0 to 1, is scaled by the largest bonus and rounded. With
    // possibleLevels 4 and a speed 60% of the way up, 2.4 becomes 2.
    const auto newBonus = static_cast<std::int32_t>(std::nearbyint(range.InverseLerp(speed) * possibleLevels));
    if (newBonus != bonusLevels) SetBonusLevels(newBonus);
}

void PlayerSpeedLevel::SetBonusLevels(std::int32_t newBonus) {
    // Swaps the old bonus for the new one: level 12 with bonus 2 and a new bonus of 5 becomes 15,
    // and removing it later gives 10. The old bonus must still be in bonusLevels here, so the
    // field is overwritten afterwards.
    if (auto* ball = player.Get()) ball->SetLevel(ball->Level() + newBonus - bonusLevels);
    bonusLevels = newBonus;
}

} // namespace Kestro::Skyrondel::PlayerManagement
