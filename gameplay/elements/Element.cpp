/*
 * Runs a numbered field element from activation through hits to its return to the pool. Activate
 * switches the object and its parts on, Update turns it and applies its modifier, and a collision
 * either lowers its level or starts DestroyAnimation. A destroyed element stays active for a short
 * while with its visuals and collider off, and Deactivate then disables it. The flag
 * destroyedInPlay marks that interval, and several methods depend on it. The move lock, the
 * element count and the list of moving elements are shared by all elements.
 */
#include "gameplay/elements/Element.h"

#include "config/variables/ConfigMapping.h"
#include "core/extensions/GraphicExtension.h"
#include "core/extensions/utility/SceneObjectExtension.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tasks/BehaviourExtension.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/DestructibleHighlight.h"
#include "gameplay/elements/ElementBonusstarManager.h"
#include "gameplay/elements/ElementModifier.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "gameplay/elements/Shadow.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/powerups/Chainreaction.h"
#include "screens/GameOverScreen.h"
#include "screens/ui/ColorCopy.h"
#include "screens/ui/TextColorCorrection.h"
#include "services/audio/SfxManager.h"

#include <algorithm>
#include <string>

using Kestro::Skyrondel::Elements::Element;

ENGINE_REFLECT(Element, "Kestro.Skyrondel.Elements.Element", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Elements::BaseElement>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
struct SharedState {
    int allowMoveCount = 0; // 0: free; below 0: locks held
    int elementCount = 0;
    std::vector<Engine::Ref<Element>> moving;
};
SharedState& State() {
    static Engine::ResettableStatic<SharedState> state;
    return *state;
}

using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Extensions::GraphicExtension;

constexpr Engine::Color GameOverGrey{0.5f, 0.5f, 0.5f, 1};
// Seconds a destroyed element stays active, which gives its particles time to play.
constexpr float BackToPoolDelay = 3;
constexpr float RecoilTime = 0.2f;
constexpr float SecondChanceFade = 0.5f;

// Accepts null, so callers can pass optional parts unchecked. Inside the class it must be called
// as Elements::SetEnabled, because the plain name finds the inherited member first.
void SetEnabled(Engine::Behaviour* behaviour, bool enabled) {
    if (behaviour) behaviour->SetEnabled(enabled);
}
} // namespace

Engine::Event<Element&> Element::OnActivate;
Engine::Event<Element&, PlayerManagement::BasePlayer&> Element::OnElementDestroyedByPlayer;
Engine::Event<Element&> Element::OnElementDestroyed;

namespace {
[[maybe_unused]] const bool eventsRegistered = Engine::StaticReset::Register([] {
    Element::OnActivate.Clear();
    Element::OnElementDestroyedByPlayer.Clear();
    Element::OnElementDestroyed.Clear();
});
} // namespace

bool Element::CanMove() { return State().allowMoveCount == 0; }
// Locks nest: two calls with false need two with true before elements move again. Calls must
// balance, since CanMove() wants exactly zero and a surplus true would leave the count at 1.
void Element::SetCanMove(bool value) { State().allowMoveCount += value ? 1 : -1; }

int Element::ElementCount() { return State().elementCount; }
void Element::SetElementCount(int value) { State().elementCount = value; }

std::vector<Engine::Ref<Element>>& Element::Moving() { return State().moving; }

void Element::SetLevel(int value) {
    level = value;
    if (levelDisplay) levelDisplay->SetText(std::to_string(value));
}

void Element::SetModifier(std::shared_ptr<ElementModifier> value) {
    // Setting the modifier it already has must not release it, hence the comparison. A replaced
    // modifier is released before the reference to it is dropped.
    if (modifier && modifier != value) modifier->Release();
    modifier = std::move(value);
}

void Element::SetBonusStarManager(ElementBonusstarManager* value) { bonusStarManager = value; }

void Element::Awake() {
    BaseElement::Awake();
    for (auto* copy : GetComponentsInChildren<::ColorCopy>(true)) colorCopies.emplace_back(copy);
    levelDisplay = GetComponentInChildren<Engine::Text>(true);
    collider = GetComponent<Engine::Collider2D>();
    image = GetComponentInChildren<Engine::Image>(true);
    startAnimator = GetComponentInChildren<ElementStartAnimator>(true);
    audio = GetComponent<Engine::AudioSource>();
    for (auto* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) particleSystems.emplace_back(system);
    textColorCorrection = GetComponentInChildren<UI::TextColorCorrection>(true);
    highlight = GetComponentInChildren<DestructibleHighlight>(true);
    TurnManager::Register(ENGINE_BIND(this, Element, ResetRenderer), TurnManager::Require::Landed);
    // Subscribed for the object's life and acting only while enabled: pooled elements are
    // enabled and disabled at every level, and each subscription copies the listener list.
    Listen(GameManager::OnGameOver, ENGINE_BIND(this, Element, OnGameOver));
    Listen(UI::Popups::GameOverScreen::OnSecondChance, ENGINE_BIND(this, Element, GameOverScreen_OnSecondChance));
}

void Element::OnDestroy() {
    // Undoes the manual registration made in Awake.
    TurnManager::Unregister(ENGINE_BIND(this, Element, ResetRenderer));
    SetModifier(nullptr);
    BaseElement::OnDestroy();
}

// Listeners of OnActivate run before the object is switched on. The parts are then enabled one by
// one, because DestroyAnimation disables them individually and activating the object alone would
// not bring them back.
void Element::Activate() {
    OnActivate.Raise(*this);
    Utility::Extensions::SceneObjectExtension::SetActiveWithChildren(GetGameObject(), true);
    GetTransform().SetAsLastSibling();
    Engine::Behaviour::SetEnabled(true);
    active = true;
    Elements::SetEnabled(image.Get(), true);
    Elements::SetEnabled(ShadowGraphic(), true);
    Elements::SetEnabled(levelDisplay.Get(), true);
    Elements::SetEnabled(collider.Get(), true);
    // While this is set, Update does nothing, DestroyAnimation returns at once and OnDisable skips
    // the count, so a reused element needs it cleared.
    destroyedInPlay = false;
}

void Element::Deactivate() {
    active = false;
    GetGameObject()->SetActive(false);
    if (bonusStarManager) Engine::Object::Destroy(bonusStarManager.Get());
}

void Element::OnEnable() {
    SetElementCount(ElementCount() + 1);
    if (highlight) {
        highlight->GetGameObject()->SetActive(true);
        highlight->SetAlpha();
        // Centres the glow on the number, which may sit away from the element's own origin.
        if (levelDisplay) highlight->GetTransform().SetPosition(levelDisplay->GetTransform().Position());
    }
    if (Shadow()) Shadow()->GetGameObject()->SetActive(true);
}

void Element::OnDisable() {
    BaseElement::OnDisable();
    // DestroyAnimation has already counted a destroyed element out. For example, enabling raises
    // the count from 4 to 5, destruction brings it back to 4, and the later disable leaves it at
    // 4.
    if (!destroyedInPlay) SetElementCount(ElementCount() - 1);
    if (modifier) {
        auto& moving = Moving();
        moving.erase(std::remove_if(moving.begin(), moving.end(), [this](const auto& entry) { return entry.Refers(this); }),
                     moving.end());
        // An orbit of an element that has left the field must not follow the field any more.
        modifier->Release();
    }
    // Raised on every disable, also for elements that no ball destroyed;
    // OnElementDestroyedByPlayer is the event for those.
    OnElementDestroyed.Raise(*this);
}

void Element::Update() {
    // Sits above the movement check, so a new modifier is initialized even while movement is
    // locked.
    if (modifier && !modifier->IsInitialized()) {
        modifier->Initialize();
        // The element has no extent until something scales it up again; Recoil ends at once while
        // the x scale is zero.
        GetTransform().SetLocalScale(Engine::Vector3::Zero());
    }
    if (destroyedInPlay || !CanMove()) return;
    TurnAboutLabel(RotationSpeed * Engine::Time::DeltaTime());
    KeepLabelUpright();
    if (modifier) modifier->Apply();
}

// Rotates the position around the label and then the orientation by the same angle, which keeps
// the number in place while the body turns. With the label at (10, 0) and the origin at (12, 0),
// 90 degrees moves the origin to (10, 2). Without a label the pivot is the element's own position,
// so just the orientation changes.
void Element::TurnAboutLabel(float degrees) {
    if (degrees == 0) return;
    auto& transform = GetTransform();
    const Engine::Vector3 pivot = levelDisplay ? levelDisplay->GetTransform().Position() : transform.Position();
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(degrees, {0, 0, 1});
    transform.SetPosition(pivot + turn * (transform.Position() - pivot));
    transform.SetRotation(turn * transform.Rotation());
}

// The label is a child and turns with the element, so its world rotation is set back after each
// turn.
void Element::KeepLabelUpright() {
    if (levelDisplay) levelDisplay->GetTransform().SetRotation(Engine::Quaternion::Identity());
}

void Element::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    auto* other = collision.GetGameObject();
    auto* ball = other ? other->GetComponent<PlayerManagement::BasePlayer>() : nullptr;
    if (!ball) return;
    // An equal level is enough to destroy: ball 5 against element 5 destroys it, while element 6
    // survives and loses the configured damage.
    if (ball->Level() >= level) {
        // A chain reaction destroys this element first, then spreads.
        if (auto chain = ball->PowerupManager().GetPowerup<Powerups::Chainreaction>()) chain->StartReaction(*this, *ball);
        else DestroyAnimation(*ball);
        return;
    }
    SetLevel(level - Mapping::Instance()->DamageElementOnCollision());
    // Points from the ball to the element and is not normalized, so the distance between the
    // centres also scales the recoil.
    const Engine::Vector3 direction = GetTransform().Position() - ball->GetTransform().Position();
    StartRoutine(Recoil(this, {direction.x, direction.y}, RecoilTime, 1));
}

// Takes the same path as a direct hit, so an element reached twice is handled by the guard in
// DestroyAnimation.
void Element::StartDestroyChainreaction(PlayerManagement::BasePlayer& ball) { DestroyAnimation(ball); }

void Element::DestroyAnimation(PlayerManagement::BasePlayer& ball) {
    // A second hit during the delay would otherwise lower the count again and raise the event
    // twice.
    if (destroyedInPlay) return;
    Elements::SetEnabled(image.Get(), false);
    Elements::SetEnabled(ShadowGraphic(), false);
    Elements::SetEnabled(levelDisplay.Get(), false);
    Elements::SetEnabled(collider.Get(), false);
    // Set before any event is raised, so a listener that leads back here returns at the guard.
    destroyedInPlay = true;
    if (highlight) highlight->GetGameObject()->SetActive(false);
    if (auto* sfx = SfxManager::Instance()) sfx->PlayDestroySound(*this);
    for (const auto& system : particleSystems)
        if (system) system->Play();
    // Counted out now and not when the object is disabled, so the count is already right for the
    // listeners below.
    SetElementCount(ElementCount() - 1);
    if (bonusStarManager) {
        if (auto* effect = bonusStarManager->ParticleEffect()) {
            if (auto* sparkle = effect->GetComponent<Engine::ParticleSystem>()) {
                sparkle->Play();
                // The star's sparkle plays through once and then destroys itself.
                sparkle->main.loop = false;
                sparkle->main.stopAction = Engine::ParticleSystemStopAction::Destroy;
            }
        }
        bonusStarManager->MoveDiamond();
    }
    OnElementDestroyedByPlayer.Raise(*this, ball);
    // Holds a reference instead of a bare pointer, because the element may be destroyed before the
    // delay ends.
    Utility::Tasks::BehaviourExtension::InvokeDelayed(*this, [self = Engine::Ref<Element>(this)] {
        if (self) self->Deactivate();
    }, BackToPoolDelay);
}

Engine::Behaviour* Element::ShadowGraphic() const { return Shadow() ? Shadow()->Graphic() : nullptr; }

// Recentres the image when a turn has landed, which also clears an offset left by a recoil that
// was cut short.
void Element::ResetRenderer() {
    if (image) image->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
}

// Pushes the image away from the ball for the first half of the time and pulls it back in the
// second; the element and its collider stay put. The reference is checked again on every pass
// because the element can disappear between frames.
Engine::Routine Element::Recoil(Engine::Ref<Element> self, Engine::Vector2 direction, float time, float speed) {
    if (!self) co_return;
    const float xScale = self->GetTransform().LocalScale().x;
    // A flat element has no extent to recoil against.
    if (xScale == 0) co_return;
    // Smaller elements get larger steps: at scale 0.5 the factor is 2, so direction (2, 0) at
    // speed 1 over 0.02 seconds gives a step of 0.08.
    const float knockback = 1 / xScale;
    Engine::Vector2 total;
    float elapsed = 0;
    for (const float sign : {1.0f, -1.0f}) {
        const float phaseEnd = sign > 0 ? time * 0.5f : time;
        while (elapsed < phaseEnd) {
            if (!self || !self->image) co_return;
            const float delta = Engine::Time::DeltaTime();
            const Engine::Vector2 step = direction * (sign * speed * delta * knockback);
            total += step;
            elapsed += delta;
            self->image->GetTransform().Translate({step.x, step.y, 0});
            co_yield Engine::WaitForEndOfFrame{};
        }
    }
    // Removes what the halves did not cancel. With 0.03 second frames and a time of 0.2, four
    // steps go out and three come back, leaving one step to take away here.
    if (self && self->image) self->image->GetTransform().Translate({-total.x, -total.y, 0});
}

void Element::OnGameOver() {
    if (!IsActiveAndEnabled()) return;
    if (image) GraphicExtension::Fade(*image, GameOverGrey, 0.5f);
}

void Element::GameOverScreen_OnSecondChance() {
    if (!IsActiveAndEnabled()) return;
    // The star goes immediately and the diamond flag with it, so the element continues without a
    // diamond after the second chance.
    if (bonusStarManager) Engine::Object::DestroyImmediate(bonusStarManager.Get());
    bonusStarManager = nullptr;
    HasDiamond = false;
    StartRoutine(SecondChanceColors(this));
}

// Brings the colours back after the game over grey. The copies fade on their own, while this
// routine keeps the text correction in step with them.
Engine::Routine Element::SecondChanceColors(Engine::Ref<Element> self) {
    if (!self) co_return;
    if (self->textColorCorrection) self->textColorCorrection->SetEnabled(true);
    for (const auto& copy : self->colorCopies) {
        if (!copy) continue;
        copy->SetGroup(::ColorCopy::ColorGroup::Element);
        copy->CopyColorFade(SecondChanceFade);
    }
    float running = 0;
    while (running < SecondChanceFade) {
        co_yield Engine::WaitForEndOfFrame{};
        // The element may have been destroyed during the wait, so the reference is tested before
        // each use.
        if (!self) co_return;
        // Time is added before the update, so the last correction happens once the full fade time
        // has passed.
        running += Engine::Time::DeltaTime();
        if (self->textColorCorrection) self->textColorCorrection->UpdateTextColor();
    }
}

} // namespace Kestro::Skyrondel::Elements
