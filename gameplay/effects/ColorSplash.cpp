/*
 * Runs a splash's life as scale tweens: Init or Grow starts one towards the target size, and
 * Remove replaces it with a swell, a shrink and the destruction of the object. The first splash to
 * wake also hooks the class to the game events that end splashes, and those go through the static
 * OnRemoveAll to the splashes subscribed to it. Awake must run before Init, since it finds the
 * graphic that Init colours.
 */
#include "gameplay/effects/ColorSplash.h"

#include "core/extensions/Delegate.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/animations/ScalingAnimation.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"

#include <memory>

using Kestro::Skyrondel::Elements::Effects::ColorSplash;

ENGINE_REFLECT(ColorSplash, "Kestro.Skyrondel.Elements.Effects.ColorSplash", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements::Effects {

Engine::Event<> ColorSplash::OnRemoveAll;

namespace {
using Utility::Animations::ScalingAnimation;

// Static events outlive a scene, so the listeners are dropped at a static reset; otherwise they
// would still point at splashes of the earlier run.
[[maybe_unused]] const bool eventRegistered = Engine::StaticReset::Register([] { ColorSplash::OnRemoveAll.Clear(); });

constexpr float SwellFactor = 1.1f;
// The swell takes a tenth of the shrink.
constexpr float SwellTime = ColorSplash::ShrinkTime * 0.1f;

std::shared_ptr<ScalingAnimation> ScaleTo(Engine::Vector3 scale, float time) {
    auto tween = Engine::RecyclingPool::MakeShared<ScalingAnimation>();
    tween->SetTargetScale(scale);
    tween->SetAnimationTime(time);
    tween->SetEasing(Easing::Out);
    tween->SetEasingType(EasingTypes::Cubic);
    return tween;
}

void RemoveAllStatic() { ColorSplash::RemoveAll(); }

// The class's own listeners, made at its first use; the events forget them at a reset, and
// so does this flag.
void SubscribeClassOnce() {
    static Engine::ResettableStatic<bool> subscribed(false);
    if (*subscribed) return;
    *subscribed = true;
    TurnManager::Register(Extensions::Delegate::Static(&RemoveAllStatic, "ColorSplash", "RemoveAll"), TurnManager::Require::Landed);
    UI::Popups::WinScreen::OnClose.Add([] { ColorSplash::RemoveAll(); });
    UI::Popups::GameOverScreen::OnGiveUp.Add([] { ColorSplash::RemoveAll(); });
    UI::Popups::GameOverScreen::OnSecondChance.Add([] { ColorSplash::RemoveAll(); });
    UI::Popups::BackToMainDialog::OnReturnToMain.Add([] { ColorSplash::RemoveAll(); });
}
} // namespace

void ColorSplash::RemoveAll() { OnRemoveAll.Raise(); }

void ColorSplash::Awake() {
    Behaviour::Awake();
    SubscribeClassOnce();
    graphic = GetComponentInChildren<Engine::Graphic>(true);
    Listen(ElementContainer::OnAfterMove, [this](Engine::Vector3 offset) { FollowField(offset); });
}

void ColorSplash::OnDestroy() {
    // The listener captures this, so the subscription has to end before the object does.
    removal.Reset();
    Behaviour::OnDestroy();
}

void ColorSplash::Init(Element& element) {
    // The tween starts from the present scale, so it is set to zero first to make the splash grow
    // from nothing.
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
    if (graphic && element.Image()) graphic->SetColor(element.Image()->Color());
    // The factor lies between 1.3 and 1.7: an element of scale 2 gets a splash of scale 2.6 to
    // 3.4.
    const float factor = SIZE_FACTOR + Engine::Random::Looks().Range(-SIZE_VARIANCE, SIZE_VARIANCE);
    // A second Init keeps the subscription it already has, so one raise does not call Remove
    // twice.
    if (!removal.Owns()) removal = OnRemoveAll.Subscribe([this] { Remove(); });
    Grow(element.GetTransform().LocalScale() * factor);
}

// Leaves colour and subscription as they are, so a splash started only this way does not answer
// OnRemoveAll and goes when Remove is called on it.
void ColorSplash::Init() { Grow(Engine::Vector3::One()); }

void ColorSplash::Grow(Engine::Vector3 target) { StartRoutine(ScaleTo(target, GrowTime)->Animate(&GetTransform())); }

void ColorSplash::Remove() {
    // Unsubscribing first means a later raise cannot restart a shrink that is under way. The
    // routines are stopped next because an unfinished growth would go on writing the same scale as
    // the swell.
    removal.Reset();
    StopAllRoutines();
    StartRoutine(SwellAndShrink(this));
}

// Static with a Ref instead of a member routine, because the splash may be destroyed while this is
// suspended; hence the check after each wait. From scale 1.5 it swells to 1.65 in 0.05 seconds and
// then shrinks to zero in 0.5.
Engine::Routine ColorSplash::SwellAndShrink(Engine::Ref<ColorSplash> self) {
    if (!self) co_return;
    Engine::Transform& transform = self->GetTransform();
    co_yield ScaleTo(transform.LocalScale() * SwellFactor, SwellTime)->Animate(&transform);
    if (!self) co_return;
    co_yield ScaleTo(Engine::Vector3::Zero(), ShrinkTime)->Animate(&transform);
    // Gone rather than kept inactive, so finished splashes do not pile up over a long game.
    if (self) Engine::Object::Destroy(self->GetGameObject());
}

void ColorSplash::FollowField(Engine::Vector3 offset) {
    auto& transform = GetTransform();
    transform.SetPosition(transform.Position() + offset);
}

} // namespace Kestro::Skyrondel::Elements::Effects
