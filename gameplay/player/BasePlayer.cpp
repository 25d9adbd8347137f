/*
 * Drives a ball: its components, level, powerups, contacts, landing and skin effects. Awake enters
 * each ball in a shared list, which is used to switch off collisions between balls and to tell
 * when all have landed. Contacts either bounce with sound and effect or, with the right powerup or
 * setting, restore the velocity kept by FixedUpdate. Crushing, appearing and disappearing are
 * routines that scale the ball and switch its parts in a fixed order. The last landing closes the
 * aim for a moment and raises OnAllPlayersLanded.
 */
#include "gameplay/player/BasePlayer.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/logging/Log.h"
#include "framework/tasks/BehaviourExtension.h"
#include "gameplay/GameManager.h"
#include "gameplay/effects/CollisionEffectManager.h"
#include "gameplay/effects/PlayerEffectManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/CrushDetection.h"
#include "gameplay/player/Player.h"
#include "gameplay/pickups/PowerupHolderBase.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/powerups/NoBounce.h"
#include "screens/Skin.h"
#include "services/audio/SfxManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using Kestro::Skyrondel::PlayerManagement::BasePlayer;

ENGINE_REFLECT(BasePlayer, "Kestro.Skyrondel.PlayerManagement.BasePlayer", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Elements::BaseElement>()
        .Field("deformScale", &BasePlayer::deformScale)
        .Field("crushSound", &BasePlayer::crushSound)
        .Field("wallCollision", &BasePlayer::wallCollision)
        .Method("OnCrush", &BasePlayer::OnCrush);
}

namespace Kestro::Skyrondel::PlayerManagement {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

Engine::Event<> BasePlayer::OnAllPlayersLanded;
Engine::Event<BasePlayer&> BasePlayer::OnPlayerCreated;

namespace {
// Balls stand in the order of their Awake, and OnFloorCollision relies on the first being the main
// ball. Entries are Refs that can go dead, so readers test them.
std::vector<Engine::Ref<BasePlayer>>& Instances() {
    static Engine::ResettableStatic<std::vector<Engine::Ref<BasePlayer>>> instances;
    return *instances;
}
// Only the initialiser matters: it registers a reset that drops the handlers of both static
// events, so none is carried past a reset.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    BasePlayer::OnAllPlayersLanded.Clear();
    BasePlayer::OnPlayerCreated.Clear();
});

constexpr float REST_GAP = 1.1f; // the ball rests a tenth of its radius above the floor line
constexpr float REST_DEPTH = -10;
constexpr float POP_IN_LIFT = 0.5f;
constexpr float ANIMATION_TIME = 0.5f;
constexpr float DEFORM_SPEED = 6;
const Engine::Vector3 CRUSH_POP_IN_OFFSET{0, -50, 0};
constexpr float CRUSH_DETECTOR_REST = 0.5f;
constexpr float AIMING_GATE_DELAY = 0.5f;

// Returns the handle so that a routine can yield it and go on when the scaling is done.
Engine::RoutineHandle ScaleTo(Engine::Behaviour& host, Engine::Transform& target, Engine::Vector3 scale) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetTargetScale(scale);
    tween->SetAnimationTime(ANIMATION_TIME);
    tween->SetEasingType(EasingTypes::Sine);
    tween->SetEasing(Easing::In);
    return Extensions::BehaviourAnimationExtension::RunAnimation(host, tween, &target);
}

float SkinScale() { return ConfigMapping::Instance()->SkinScaleMultiplier(); }
} // namespace

// Defined here, so other code sees the parts through the getters alone. A component that is absent
// or gone reads as null there, which is why users test each one.
struct BasePlayer::Parts {
    Engine::Ref<Engine::Rigidbody2D> rigidbody;
    Engine::Ref<Engine::CircleCollider2D> collider;
    Engine::Ref<Engine::Text> levelDisplay;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::TrailRenderer> trail;
    Engine::Ref<PlayerManagement::CrushDetection> crushDetection;
    Engine::Ref<Engine::AudioSource> audio;
    Engine::Ref<PlayerBounceCorrection> bounceCorrection;
    Engine::Ref<TrailEffects::PlayerEffectManager> effectManager;
};

BasePlayer::BasePlayer() : parts(std::make_unique<Parts>()) {}
// Defaulted here because deleting Parts needs its complete type.
BasePlayer::~BasePlayer() = default;

const std::vector<Engine::Ref<BasePlayer>>& BasePlayer::PlayerInstances() { return Instances(); }

Engine::Rigidbody2D* BasePlayer::Rigidbody() const { return parts->rigidbody.Get(); }
Engine::CircleCollider2D* BasePlayer::Collider() const { return parts->collider.Get(); }
Engine::Text* BasePlayer::LevelDisplay() const { return parts->levelDisplay.Get(); }
Engine::Image* BasePlayer::Image() const { return parts->image.Get(); }
Engine::TrailRenderer* BasePlayer::Trail() const { return parts->trail.Get(); }
CrushDetection* BasePlayer::CrushDetection() const { return parts->crushDetection.Get(); }
Engine::AudioSource* BasePlayer::Audio() const { return parts->audio.Get(); }
PlayerBounceCorrection* BasePlayer::BounceCorrection() const { return parts->bounceCorrection.Get(); }
TrailEffects::PlayerEffectManager* BasePlayer::EffectManager() const { return parts->effectManager.Get(); }

void BasePlayer::Awake() {
    BaseElement::Awake();
    Engine::GameObject& object = *GetGameObject();
    parts->rigidbody = object.GetComponent<Engine::Rigidbody2D>();
    parts->collider = object.GetComponent<Engine::CircleCollider2D>();
    parts->audio = object.GetComponent<Engine::AudioSource>();
    parts->bounceCorrection = object.GetComponent<PlayerBounceCorrection>();
    parts->levelDisplay = object.GetComponentInChildren<Engine::Text>(true);
    parts->image = object.GetComponentInChildren<Engine::Image>(true);
    parts->crushDetection = object.GetComponentInChildren<PlayerManagement::CrushDetection>(true);
    isGrounded = false;
    powerups = std::make_unique<Powerups::PowerupManager>(*this);
    // Must come before the ball enters the list, or it would be paired with itself.
    IgnoreOtherBalls();
    Instances().emplace_back(this);
    // Applies the active skin directly, as the listener below hears only of later changes. The
    // image has to be found before this, since the effect is parented to it.
    GetNewEffects(UI::Skins::Skin::Active());

    Listen(Elements::Element::OnElementDestroyedByPlayer, ENGINE_BIND(this, BasePlayer, OnElementDestroyed));
    Listen(GameManager::OnLevelDecided, ENGINE_BIND(this, BasePlayer, OnLevelDecided));
    Listen(UI::Skins::Skin::OnActiveChanged, ENGINE_BIND(this, BasePlayer, GetNewEffects));
    // Raised last, so handlers receive a ball that has its components, powerups and list entry.
    OnPlayerCreated.Raise(*this);
}

// Balls fly through each other.
void BasePlayer::IgnoreOtherBalls() {
    Engine::CircleCollider2D* own = Collider();
    if (!own) return;
    // Pairing the new ball with the earlier ones is enough: the third ball pairs with two, and
    // those two were paired when the second woke.
    for (const auto& other : Instances())
        if (other && other->Collider()) Engine::Physics2D::IgnoreCollision(*own, *other->Collider());
}

void BasePlayer::OnDestroy() {
    // Also sweeps out entries whose ball is already gone.
    std::erase_if(Instances(), [this](const Engine::Ref<BasePlayer>& ball) { return ball.Get() == this || !ball; });
    BaseElement::OnDestroy();
}

void BasePlayer::SetLevel(std::int32_t value) {
    level = value;
    if (auto* label = LevelDisplay()) label->SetText(std::to_string(value));
}

void BasePlayer::OnElementDestroyed(Elements::Element&, BasePlayer& ball) {
    // The event is shared by all balls, so each compares itself with the one that did the
    // destroying; that ball gains one level.
    if (&ball == this) SetLevel(level + 1);
}

void BasePlayer::OnLevelDecided(const Kestro::SkyRondelEditor::Serialization::LevelData&) {
    // A removal takes a powerup out of the main ball's list only, so a clone's list would
    // never empty by removals alone.
    powerups->LoseAllPowerups();
}

void BasePlayer::FixedUpdate() {
    // PassesThrough puts this value back after a contact, so it has to be recorded in the fixed
    // step and not after the bounce.
    if (auto* body = Rigidbody()) lastVelocity = body->Velocity();
}

void BasePlayer::Update() { Deform(); }

void BasePlayer::Deform() {
    Engine::Image* picture = Image();
    Engine::Rigidbody2D* body = Rigidbody();
    if (!picture || !body) return;
    Engine::Transform& transform = picture->GetTransform();
    const Engine::Vector2 velocity = body->Velocity();
    // At rest there is no direction: atan2(0, 0) is 0, which would turn the picture to -90
    // degrees.
    if (velocity == Engine::Vector2::Zero()) {
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        transform.SetLocalScale(Engine::Vector3::One());
        return;
    }
    // Points the picture's upward axis along the flight. Straight up is 90 - 90 = 0 degrees,
    // straight right is 0 - 90 = -90.
    const float degrees = std::atan2(velocity.y, velocity.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    transform.SetRotation(Engine::Quaternion::Euler(0, 0, degrees));
    // With deformScale 1, speed 24 gives sqrt(24 / 6) = 2, so the picture is half as wide and
    // twice as long; the product stays 1, which keeps its area. The lower limit of 1 keeps slow
    // balls round instead of flattening them.
    const float stretch = std::max(1.0f, std::sqrt(velocity.Magnitude() / DEFORM_SPEED) * deformScale);
    transform.SetLocalScale({1 / stretch, stretch, transform.LocalScale().z});
}

void BasePlayer::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.GetGameObject();
    auto* element = other ? other->GetComponent<Elements::Element>() : nullptr;
    if (element) {
        auto& config = *ConfigMapping::Instance();
        // Counted before the pass-through test, so contacts that do not bounce are included. Those
        // return early and make no sound or effect here.
        config.SetElementCollisions(WrappingAdd(config.ElementCollisions(), 1));
        if (PassesThrough(*element, collision)) return;
    }
    if (auto* sfx = SfxManager::Instance()) {
        if (collision.OtherTag() == "Wall") sfx->Play(wallCollision.Get());
        else sfx->PlayCollisionSound();
    }
    PlayContactFeedback(collision);
}

void BasePlayer::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* object = other.GetGameObject();
    if (!object) return;
    for (auto* pickup : object->GetComponents<Powerups::PowerupHolderBase>()) {
        // This shared pointer keeps the powerup alive after OnGain destroys its pickup, so it can
        // still be handed over. A powerup that can't be gained now leaves its pickup on the field.
        const auto powerup = pickup->GetPowerup();
        if (!powerup || !powerup->CanBeGained()) continue;
        pickup->OnGain();
        powerups->ReceivePowerup(powerup);
    }
}

// True when the ball flies on instead of bouncing. It needs the NoBounce powerup or the setting,
// and an element of at most the ball's level: at level 5 it passes elements of level 5 but bounces
// off level 6.
bool BasePlayer::PassesThrough(Elements::Element& element, const Engine::Collision2D& collision) {
    auto& config = *ConfigMapping::Instance();
    if (!powerups->HasPowerup<Powerups::NoBounce>() && !config.AlwaysCrushThrough()) return false;
    if (element.Level() > level) return false;
    Utility::Logging::Log::WriteVerbose("keep moving through the object", std::string("powerups"), GetGameObject());
    config.SetDestroyedElementsNoBounce(WrappingAdd(config.DestroyedElementsNoBounce(), 1));
    // The contact has already changed the velocity, so the one before it is restored. Ignoring the
    // pair then keeps the same two colliders from stopping the ball again while they overlap.
    if (auto* body = Rigidbody()) body->SetVelocity(lastVelocity);
    if (collision.collider && collision.otherCollider)
        Engine::Physics2D::IgnoreCollision(*collision.collider, *collision.otherCollider);
    return true;
}

void BasePlayer::PlayContactFeedback(const Engine::Collision2D& collision) {
    if (auto* effects = CollisionEffectManager::Instance()) {
        const Engine::Vector2 point = collision.GetContact(0).point;
        effects->PlayEffect({point.x, point.y, 0});
    }
}

// With radius 20 and skin scale 1.5 the centre lies 20 * 1.5 * 1.1 = 33 above the floor height,
// which leaves a gap of 3. Without a collider the radius counts as 0.
Engine::Vector3 BasePlayer::GetFloorPos() const {
    const float radius = Collider() ? Collider()->Radius() : 0;
    return {0, radius * SkinScale() * REST_GAP + GameManager::FloorHeight, REST_DEPTH};
}

// A dead entry counts as landed, so a destroyed ball can't hold up the others.
bool BasePlayer::AllLanded() {
    return std::all_of(Instances().begin(), Instances().end(),
                       [](const Engine::Ref<BasePlayer>& ball) { return !ball || ball->IsGrounded(); });
}

void BasePlayer::OnFloorCollision() {
    isGrounded = true;
    if (auto* body = Rigidbody()) body->SetVelocity(Engine::Vector2::Zero());
    if (auto* effects = EffectManager()) effects->StopEffects();
    // With three balls in flight the first two landings end here, and the third goes on to the aim
    // and the event.
    if (!AllLanded()) return;
    Player::SetCanMove(false);
    // Scheduled before the listeners run, so that a failing one cannot keep the aim shut.
    // Hosted by the main ball, the first of the list, which outlives the clones.
    BasePlayer* host = Instances().empty() ? this : Instances().front().Get();
    Utility::Tasks::BehaviourExtension::InvokeDelayed(host ? *host : *this, [] { Player::SetCanMove(true); },
                                                       AIMING_GATE_DELAY);
    OnAllPlayersLanded.Raise();
}

// Also registered for reflection, so it can be called by name. An inactive ball is left alone
// before anything is counted, played or started.
void BasePlayer::OnCrush() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    auto& config = *ConfigMapping::Instance();
    config.SetPlayerCrushed(WrappingAdd(config.PlayerCrushed(), 1));
    if (!parts->audio) parts->audio = GetGameObject()->GetComponent<Engine::AudioSource>();
    if (auto* audio = Audio()) {
        audio->SetClip(crushSound.Get());
        audio->Play();
    }
    // Set before the routine moves the ball back to the floor.
    if (auto* correction = BounceCorrection()) correction->DenyFloorBounces();
    StartRoutine(CrushRoutine(this));
}

// Shrinks the ball where it was crushed, moves it to the floor and grows it again. The crush
// detector stays off throughout and for half a second after, so the ball's own scaling can't set
// off another crush. Shrinking, growing and resting take about 0.5 seconds each, 1.5 in all.
Engine::Routine BasePlayer::CrushRoutine(Engine::Ref<BasePlayer> self) {
    auto setParts = [&](bool on) {
        if (auto* collider = self->Collider()) collider->SetEnabled(on);
        if (auto* body = self->Rigidbody()) body->SetVelocity(Engine::Vector2::Zero());
    };
    setParts(false);
    if (auto* detector = self->CrushDetection()) detector->SetEnabled(false);
    co_yield ScaleTo(*self, self->GetTransform(), Engine::Vector3::Zero());
    setParts(true);
    co_yield self->Appear(CRUSH_POP_IN_OFFSET);
    co_yield Engine::WaitForSeconds{CRUSH_DETECTOR_REST};
    if (auto* detector = self->CrushDetection()) detector->SetEnabled(true);
}

// This form starts at the resting place and enables the collider only after growing; the one with
// an offset enables it before.
Engine::RoutineHandle BasePlayer::Appear() { return StartRoutine(AppearRoutine(this, Engine::Vector3::Zero(), false)); }

Engine::RoutineHandle BasePlayer::Appear(Engine::Vector3 offset) { return StartRoutine(AppearRoutine(this, offset, true)); }

Engine::Routine BasePlayer::AppearRoutine(Engine::Ref<BasePlayer> self, Engine::Vector3 offset, bool colliderFirst) {
    Engine::Transform& transform = self->GetTransform();
    // Start position is the resting place, lifted by 0.5 and moved by the offset: after a crush
    // that is 0.5 - 50 = -49.5 from rest.
    transform.SetLocalPosition(self->GetFloorPos() + Engine::Vector3(0, POP_IN_LIFT, 0) + offset);
    if (auto* trail = self->Trail()) {
        trail->SetEnabled(true);
        // Cleared after the move, so the jump from the old position is not drawn as a trail.
        trail->Clear();
    }
    if (colliderFirst && self->Collider()) self->Collider()->SetEnabled(true);
    const float scale = SkinScale();
    co_yield ScaleTo(*self, transform, {scale, scale, scale});
    if (!colliderFirst && self->Collider()) self->Collider()->SetEnabled(true);
    // A ball that has appeared counts as landed in AllLanded without touching the floor.
    self->isGrounded = true;
}

Engine::RoutineHandle BasePlayer::Disappear(float delay) { return StartRoutine(DisappearRoutine(this, delay)); }

// The ball stops and loses its trail at once, stays visible for the delay, then vanishes in one
// step with no tween. The body is left dynamic, whatever type it had before.
Engine::Routine BasePlayer::DisappearRoutine(Engine::Ref<BasePlayer> self, float delay) {
    if (auto* trail = self->Trail()) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    if (auto* body = self->Rigidbody()) body->SetVelocity(Engine::Vector2::Zero());
    co_yield Engine::WaitForSeconds{delay};
    self->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    if (auto* body = self->Rigidbody()) body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
}

// Swaps the effect object for the new skin's; a null skin keeps the present one. Both Refs are
// cleared before the template is looked up, so a skin with no effect leaves the ball with neither
// manager nor trail.
void BasePlayer::GetNewEffects(std::shared_ptr<UI::Skins::Skin> skin) {
    if (!skin) return;
    if (auto* present = parts->effectManager.Get()) Engine::Object::Destroy(present->GetGameObject());
    parts->effectManager.Reset();
    parts->trail.Reset();
    Engine::Template* effect = skin->EffectTemplate().Asset();
    if (!effect) {
        Utility::Logging::Log::WriteError("skin " + skin->Name() + " doesn't have an effect");
        return;
    }
    // Under the image, the effect follows the turning and stretching done by Deform; without an
    // image it hangs on the ball itself.
    Engine::Transform* parent = Image() ? &Image()->GetTransform() : &GetTransform();
    Engine::GameObject* copy = Engine::Instantiate(*effect, parent);
    parts->effectManager = copy->GetComponentInChildren<TrailEffects::PlayerEffectManager>(true);
    auto* effects = EffectManager();
    if (!effects) return;
    if (!effects->Trails().empty()) parts->trail = effects->Trails().front();
    // The new effect starts stopped, as a skin can change while the ball rests.
    effects->StopEffects();
}

} // namespace Kestro::Skyrondel::PlayerManagement
