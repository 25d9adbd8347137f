/*
 * Carries a clone from its creation to its end. Awake takes over the main ball's level and skin
 * and subscribes to the events that can end it, while Init and Release hand it powerups and speed.
 * Update watches each frame for the moment to merge, and MergeRoutine then glides the clone to the
 * main ball and adds levelsGained there. A win, a give-up or a return to the menu ends it through
 * Leave instead, without adding those levels.
 */
#include "gameplay/player/SplitPlayer.h"

#include "config/variables/ConfigMapping.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/logging/Log.h"
#include "gameplay/GameManager.h"
#include "gameplay/effects/PlayerEffectManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/WinFlyOut.h"
#include "gameplay/powerups/Splitter.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/Skin.h"

#include <algorithm>
#include <string>
#include <typeinfo>

using Kestro::Skyrondel::PlayerManagement::SplitPlayer;

ENGINE_REFLECT(SplitPlayer, "Kestro.Skyrondel.PlayerManagement.SplitPlayer", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::PlayerManagement::BasePlayer>();
}

namespace Kestro::Skyrondel::PlayerManagement {

using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
// The class name without its namespaces.
std::string KindName(const Powerups::Powerup& powerup) {
    const std::string name = Engine::DemangledName(typeid(powerup));
    const auto colon = name.rfind("::");
    // The search runs from the end and the offset of 2 steps over both colons, so "A::B::C" gives
    // "C".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
} // namespace

void SplitPlayer::Awake() {
    BasePlayer::Awake();
    if (const Player* main = Player::Instance()) SetLevel(main->Level());
    if (const auto& skin = UI::Skins::Skin::Active(); skin && Image()) Image()->SetSprite(skin->Sprite().Asset());
    SetIsGrounded(false);
    isExpired = false;
    if (auto* effects = EffectManager()) effects->TryStartEffects();
    const float m = ConfigMapping::Instance()->SkinScaleMultiplier();
    GetTransform().SetLocalScale({m, m, m});
    // Kept in a member because OnDestroy needs this same delegate to take it out of OnWin again.
    // It holds a Ref and tests it, so a win raised after the clone has gone starts nothing.
    winListener = Extensions::Delegate([self = Engine::Ref<SplitPlayer>(this)] {
        if (self) self->StartRoutine(FlyOutAndLeave(self));
    });
    GameManager::OnWin = GameManager::OnWin + winListener;
    Listen(GameOverScreen::OnGiveUp, [this] { Leave(); });
    Listen(BackToMainDialog::OnReturnToMain, [this] { Leave(); });
}

void SplitPlayer::OnDestroy() {
    GameManager::OnWin = GameManager::OnWin - winListener;
    BasePlayer::OnDestroy();
}

void SplitPlayer::Leave() { Engine::Object::Destroy(GetGameObject()); }

void SplitPlayer::Init(bool copyPowerups) {
    if (!copyPowerups) return;
    if (Player* main = Player::Instance()) {
        // A list of its own, so that a change to the main ball's powerups during the copying
        // cannot disturb the loop.
        const Powerups::PowerupManager::List present(main->PowerupManager().begin(), main->PowerupManager().end());
        CopyPowerups(present);
    }
}

void SplitPlayer::Release(Engine::Vector2 velocity) {
    if (auto* body = Rigidbody()) body->SetVelocity(velocity);
    // Only the length is stored, not the direction: a velocity of (3, 4) gives 5.
    if (auto* correction = BounceCorrection()) correction->SetVelocity(velocity.Magnitude());
}

void SplitPlayer::CopyPowerups(const Powerups::PowerupManager::List& powerups) {
    for (const auto& powerup : powerups) {
        if (dynamic_cast<const Powerups::Splitter*>(powerup.get())) continue;
        PowerupManager().Add(powerup);
        powerup->SplitTo(*this);
    }
    std::string kinds;
    for (const auto& powerup : PowerupManager()) kinds += (kinds.empty() ? "" : ", ") + KindName(*powerup);
    Utility::Logging::Log::WriteDebug("Split powerups: " + kinds, std::nullopt, GetGameObject());
}

void SplitPlayer::OnElementDestroyed(Elements::Element& element, BasePlayer& ball) {
    if (&ball != this) return;
    BasePlayer::OnElementDestroyed(element, ball);
    // Counted apart from the clone's level, which began as a copy of the main ball's. If both
    // start at 10 and the clone destroys 3 elements, the merge adds 3 to the main ball; adding the
    // clone's whole level would count the first 10 twice.
    ++levelsGained;
}

void SplitPlayer::Update() {
    BasePlayer::Update();
    const Player* main = Player::Instance();
    // The isMerging test keeps later frames from starting a second merge, which would add the
    // gained levels again.
    if (!isMerging && isExpired && IsGrounded() && main && main->IsGrounded()) StartRoutine(MergeRoutine(this));
}

Engine::Routine SplitPlayer::FlyOutAndLeave(Engine::Ref<SplitPlayer> self) {
    // The clone is removed only once the whole flight is over, and by then it may already be gone,
    // hence the test that follows.
    co_yield WinFlyOut(self);
    if (self) self->Leave();
}

Engine::Routine SplitPlayer::MergeRoutine(Engine::Ref<SplitPlayer> self) {
    self->isMerging = true;
    // Without its collider the clone can cross the field to the main ball without hitting
    // anything.
    if (auto* collider = self->Collider()) collider->SetEnabled(false);
    float elapsed = 0;
    const Engine::Vector3 start = self->GetTransform().Position();
    while (self) {
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        elapsed += Engine::Time::DeltaTime();
        // Capped at 1 so that a long frame cannot carry the clone past the main ball. Frames of
        // 0.05 seconds give 0.25, 0.5, 0.75 and 1.
        const float t = std::min(elapsed / MergeTime, 1.0f);
        if (const Player* main = Player::Instance()) {
            // Read anew each frame while the start stays fixed, so the clone still arrives exactly
            // if the main ball moves in the meantime.
            const Engine::Vector3 to = main->GetTransform().Position();
            self->GetTransform().SetPosition(start + (to - start) * t);
        }
        if (elapsed < MergeTime) continue;
        // Listeners run before the gained levels are added, so they see the main ball's level
        // without them.
        self->OnMerge.Raise(*self);
        if (Player* main = Player::Instance()) main->SetLevel(main->Level() + self->levelsGained);
        // At the end of this frame: destroying the host now would end this routine mid-step.
        Engine::Object::Destroy(self->GetGameObject());
        co_return;
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement
