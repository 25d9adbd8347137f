/*
 * Runs the main ball by reacting to events: Awake subscribes to the skin, level, game-over and win
 * signals, and Start shows the skin and places the ball. A launch hands the predicted path to the
 * bounce correction, after which contacts are judged by comparing the ball's number with the
 * element's. The come-back and the win return are routines that bring the number, the place and
 * the grounded state back to their starting values. The instance and the aiming gate are static,
 * shared by all callers.
 */
#include "gameplay/player/Player.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/RotationAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/logging/Log.h"
#include "gameplay/GameManager.h"
#include "gameplay/effects/CollisionEffectManager.h"
#include "gameplay/effects/PlayerEffectManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/effects/Screenshake.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BallTweens.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/WinFlyOut.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/pickups/PowerupHolderBase.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/NoMove.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/Skin.h"
#include "screens/WinScreen.h"
#include "services/audio/SfxManager.h"

#include <fmt/format.h>

using Kestro::Skyrondel::PlayerManagement::Player;

ENGINE_REFLECT(Player, "Kestro.Skyrondel.PlayerManagement.Player", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::PlayerManagement::BasePlayer>();
}

namespace Kestro::Skyrondel::PlayerManagement {

using Extensions::BehaviourAnimationExtension;
using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;
using UI::Popups::WinScreen;
using UI::Skins::Skin;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
namespace Animations = Utility::Animations;

Engine::Event<> Player::OnPlayerLaunched;

namespace {

// A function-local static is built on first use, so it is ready however early another static asks
// for it.
Engine::Ref<Player>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<Player>> instance;
    return *instance;
}
bool& Gate() {
    static Engine::ResettableStatic<bool> open(false);
    return *open;
}
// The constant exists for its initialiser, which registers the clearing of the event's listeners;
// nothing reads its value.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { Player::OnPlayerLaunched.Clear(); });

constexpr float PASS_THROUGH_SPREAD = 20;
constexpr float PASS_THROUGH_SEVERITY = 1;
constexpr float PASS_THROUGH_SHAKE_TIME = 0.3f;
constexpr float RETURN_TIME = 0.5f;
constexpr float RETURN_SETTLE = 1;

float SkinScale() { return ConfigMapping::Instance()->SkinScaleMultiplier(); }

void SwitchCollider(BasePlayer& ball, bool on) {
    if (auto* collider = ball.Collider()) collider->SetEnabled(on);
}

void Stop(BasePlayer& ball) {
    if (auto* body = ball.Rigidbody()) body->SetVelocity({0, 0});
}

// Clearing drops the points recorded before the ball was moved, which would otherwise be drawn as
// a streak to its new place.
void RestartTrail(BasePlayer& ball) {
    if (auto* trail = ball.Trail()) {
        trail->SetEnabled(true);
        trail->Clear();
    }
}

} // namespace

Player* Player::Instance() { return InstanceSlot().Get(); }

bool Player::CanMove() { return Gate(); }
void Player::SetCanMove(bool value) { Gate() = value; }

// The slot is filled first, so whatever the base Awake sets off can already find this ball through
// Instance.
void Player::Awake() {
    InstanceSlot() = this;
    BasePlayer::Awake();
    SetIsGrounded(true);
    SetLevel(ConfigMapping::Instance()->StartNumber());
    Listen(Skin::OnActiveChanged, [this](const std::shared_ptr<Skin>& skin) { OnSkinChanged(skin); });
    Listen(GameOverScreen::OnSecondChance, [this] { OnSecondChance(); });
    Listen(GameOverScreen::OnGiveUp, [this] { StartComeBack(); });
    Listen(GameManager::OnGameOver, [this] { OnGameOver(); });
    Listen(GameManager::OnLevelDecided, [this](const GameManager::LevelData&) { CheckStartNoMove(); });
    Listen(WinScreen::OnClose, [this] { StartWinReturn(); });
    Listen(BackToMainDialog::OnReturnToMain, [this] { ReturnToMain(); });
}

void Player::OnDestroy() {
    // The turn registration is not made through Listen, so it is taken back here. The delegate
    // must bind the same object and method as in SetRespawnPowerups, or it would not match.
    TurnManager::Unregister(Extensions::Delegate(ENGINE_BIND(this, Player, TryRecreatePowerups)));
    BasePlayer::OnDestroy();
}

void Player::Start() {
    // The listener hears only later changes, so a skin that is already equipped has to be shown
    // here.
    if (const auto& skin = Skin::Active()) ShowSkin(skin);
    CorrectSize();
}

void Player::ShowSkin(const std::shared_ptr<Skin>& skin) {
    if (auto* picture = Image(); picture && skin) picture->SetSprite(skin->Sprite().Asset());
}

void Player::CorrectSize() {
    const float m = SkinScale();
    GetTransform().SetLocalScale({m, m, m});
    GetTransform().SetLocalPosition(GetFloorPos());
}

// A new skin is a fresh start, not just a new picture: the number the ball has grown to is lost,
// it goes back to its rest point, and the freeze and respawn settings are applied again.
void Player::OnSkinChanged(const std::shared_ptr<Skin>& skin) {
    SetLevel(ConfigMapping::Instance()->StartNumber());
    ShowSkin(skin);
    CheckStartNoMove();
    CorrectSize();
    SetRespawnPowerups();
}

void Player::CheckStartNoMove() {
    if (!ConfigMapping::Instance()->StartLevelWithNoMove()) {
        PowerupManager().RemovePowerupOfType<Powerups::NoMove>();
        return;
    }
    // Freezes stack, so the one already held is ended here rather than by the receipt.
    PowerupManager().RemovePowerupOfType<Powerups::NoMove>();
    auto freeze = std::make_shared<Powerups::NoMove>();
    freeze->ForceGain(*this);
    PowerupManager().ReceivePowerup(freeze);
}

void Player::SetRespawnPowerups() {
    const Extensions::Delegate action(ENGINE_BIND(this, Player, TryRecreatePowerups));
    if (ConfigMapping::Instance()->RespawnPowerups()) TurnManager::Register(action, TurnManager::Require::Landed);
    else TurnManager::Unregister(action);
}

void Player::TryRecreatePowerups() { Powerups::PowerupHolderBase::RecreateMissing(); }

// The grounded flag goes off first, so a contact right after the launch is not taken for a hit on
// a resting ball. The event comes last, so its listeners find the ball already following its path.
void Player::FollowPath(Path path) {
    SetIsGrounded(false);
    if (auto* effects = EffectManager()) effects->TryStartEffects();
    if (auto* correction = BounceCorrection()) correction->Follow(std::move(path));
    OnPlayerLaunched.Raise();
}

void Player::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    auto* other = collision.GetGameObject();
    if (auto* element = other ? other->GetComponent<Elements::Element>() : nullptr) {
        ElementContact(*element, collision);
        return;
    }
    // Only contacts without an element get here. Walls have their own clip, other objects share
    // the general sound, and the hit effect plays for both.
    if (auto* sfx = SfxManager::Instance()) {
        if (collision.OtherTag() == "Wall") sfx->Play(wallCollision.Get());
        else sfx->PlayCollisionSound();
    }
    PlayHitEffect(collision);
}

void Player::ElementContact(Elements::Element& element, const Engine::Collision2D& collision) {
    auto& counters = *ConfigMapping::Instance();
    // Counted before the rules below, so the contact that ends the game is included.
    counters.SetElementCollisions(WrappingAdd(counters.ElementCollisions(), 1));
    // Only a strictly higher number ends the game: a resting ball of 5 loses to a 6, but a 5 goes
    // on to the rules below.
    if (IsGrounded() && element.Level() > Level()) {
        if (auto* manager = GameManager::Instance()) manager->GameOver();
        return;
    }
    const auto& powerups = PowerupManager();
    const bool crushesThrough = powerups.HasPowerup<Powerups::NoBounce>() || counters.AlwaysCrushThrough();
    // A held chain reaction switches flying through off, even beside a no-bounce powerup, and an
    // element above the ball's number still bounces it.
    if (crushesThrough && !powerups.HasPowerup<Powerups::Chainreaction>() && element.Level() <= Level()) {
        Utility::Logging::Log::WriteVerbose(fmt::format("keep moving through the object ({})", element.GetGameObject()->InstanceId()),
                                            std::string("powerups"), GetGameObject());
        counters.SetDestroyedElementsNoBounce(WrappingAdd(counters.DestroyedElementsNoBounce(), 1));
        if (auto* body = Rigidbody()) {
            // The collision has already changed the body's velocity, so the one read at the last
            // physics step is put back and the ball keeps its course. The shake then takes the
            // restored velocity.
            body->SetVelocity(LastVelocity());
            Effects::Screenshake::StartNew(body->Velocity(), PASS_THROUGH_SPREAD, PASS_THROUGH_SEVERITY, PASS_THROUGH_SHAKE_TIME, *this);
        }
        return;
    }
    if (Level() >= element.Level()) return; // the element's own rule destroys it, with its sound
    // Only an element stronger than the ball gets this far, so this is the sound and effect of a
    // plain bounce.
    if (auto* sfx = SfxManager::Instance()) sfx->PlayCollisionSound(&element);
    PlayHitEffect(collision);
}

void Player::PlayHitEffect(const Engine::Collision2D& collision) {
    if (auto* effects = CollisionEffectManager::Instance()) effects->PlayEffect(collision.GetContact(0).point);
}

// With the collider off no further element can touch the halted ball and report the game over
// again.
void Player::OnGameOver() {
    Stop(*this);
    SwitchCollider(*this, false);
    if (auto* trail = Trail()) trail->Clear();
}

// Clearing the flag before the ball pops in keeps a stronger element that touches it then from
// ending the game again.
void Player::OnSecondChance() {
    SetIsGrounded(false);
    if (ConfigMapping::Instance()->SecondChanceActivatesPowerups()) GainFreePowerups();
    Appear();
}

// Added beside any held ones: no replacement, no received event.
void Player::GainFreePowerups() {
    auto chain = std::make_shared<Powerups::Chainreaction>();
    chain->ForceGain(*this);
    PowerupManager().Add(chain);
    auto freeze = std::make_shared<Powerups::NoMove>();
    freeze->ForceGain(*this);
    PowerupManager().Add(freeze);
}

void Player::StartComeBack() { StartRoutine(ComeBack(this)); }

// Giving up runs the same come-back without this loss of powerups.
void Player::ReturnToMain() {
    StartComeBack();
    PowerupManager().LoseAllPowerups();
}

// The reference is held by value in the routine and tested after each wait, because the ball may
// be destroyed while the routine sleeps.
Engine::Routine Player::ComeBack(Engine::Ref<Player> self) {
    co_yield self->Disappear(0);
    if (!self) co_return;
    // The ball is hidden by now, so the number and the place change unseen.
    self->SetLevel(ConfigMapping::Instance()->StartNumber());
    self->GetTransform().SetLocalPosition(self->GetFloorPos());
    co_yield self->Appear();
    // Set last, so the ball does not count as resting while it is still popping in.
    if (self) self->SetIsGrounded(true);
}

void Player::StartWinAnimation() { StartRoutine(WinFlyOut(this)); }

void Player::StartWinReturn() { StartRoutine(WinReturnAnimation(this)); }

// Works in two steps: size and number go back during the first half second, then the ball turns
// upright and moves home. The aiming gate is closed here and not opened again by this routine.
Engine::Routine Player::WinReturnAnimation(Engine::Ref<Player> self) {
    SetCanMove(false);
    if (auto* label = self->LevelDisplay()) label->SetEnabled(true);
    const float m = SkinScale();
    PlayWithHost(*self, ScaleTween({m, m, m}, RETURN_TIME, EasingTypes::Linear, Easing::None), self->GetTransform());
    // Started rather than awaited, so the number counts down while the ball is scaled.
    self->StartRoutine(DecrementLevel(self, RETURN_TIME));
    co_yield Engine::WaitForSeconds{RETURN_TIME};
    if (!self) co_return;
    auto upright = Engine::RecyclingPool::MakeShared<Animations::RotationAnimation>();
    // The offset is relative, so the negated angles cancel the present turn: at 30 degrees it is
    // -30, which ends at 0.
    upright->SetRotationOffset(-self->GetTransform().LocalEulerAngles());
    upright->SetAnimationTime(RETURN_TIME);
    PlayWithHost(*self, upright, self->GetTransform());
    auto home = Engine::RecyclingPool::MakeShared<Animations::MovementAnimation>();
    // The rest point is a local position, as in CorrectSize, so the movement has to run in local
    // space too.
    home->SetUseLocalSpace(true);
    home->SetEndPoint(self->GetFloorPos());
    home->SetAnimationTime(RETURN_TIME);
    PlayWithHost(*self, home, self->GetTransform());
    // The wait of 1 second outlasts both half-second animations, so physics does not take hold of
    // a ball that is still being moved.
    co_yield Engine::WaitForSeconds{RETURN_SETTLE};
    if (!self) co_return;
    // The body, trail and collider come back only at the rest point, and the ball counts as
    // resting once all of them are in place.
    if (auto* body = self->Rigidbody()) body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    RestartTrail(*self);
    SwitchCollider(*self, true);
    self->SetIsGrounded(true);
}

Engine::Routine Player::DecrementLevel(Engine::Ref<Player> self, float time) {
    const std::int32_t start = ConfigMapping::Instance()->StartNumber();
    // The time is divided by the whole number, not by the steps to take: from 10 down to 1 in 0.5
    // seconds, nine waits of 0.05 add up to 0.45. The test for 0 avoids a division by zero.
    const float step = self->Level() != 0 ? time / static_cast<float>(self->Level()) : 0;
    // A number at or below the start number is left as it is, and the countdown stops if the ball
    // is destroyed during a wait.
    while (self && self->Level() > start) {
        self->SetLevel(self->Level() - 1);
        co_yield Engine::WaitForSeconds{step};
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement
