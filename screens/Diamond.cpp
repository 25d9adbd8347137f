/*
 * Flies a diamond to the counter or the subtotal through a chain of routines run as a Task.
 * MoveToCounter and MoveToSubtotal start ToCounter or ToSubtotal, which look up the target, wait
 * for the shared Flight and then settle the landing. The routines hold the diamond through a Ref
 * and test it after a wait, since it can be destroyed while they are suspended. Only LandOnCounter
 * raises the shown count and destroys the diamond, so one resting in the subtotal still needs a
 * later MoveToCounter.
 */
#include "screens/Diamond.h"

#include "config/playerdata/WrappingInt.h"
#include "config/playerdata/User.h"
#include "core/extensions/GraphicExtension.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/animations/GlobalScaleLock.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/extensions/BehaviourExtensions.h"
#include "framework/tasks/Task.h"
#include "screens/DiamondCounter.h"
#include "screens/DiamondSubtotal.h"
#include "services/audio/SfxManager.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Diamonds::Diamond;

ENGINE_REFLECT(Diamond, "Kestro.Skyrondel.UI.Diamonds.Diamond", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("starStart", &Diamond::starStart)
        .Field("starCollect", &Diamond::starCollect);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
using Animations = Extensions::BehaviourAnimationExtension;
using Utility::Animations::GlobalScaleLock;
using Utility::Animations::MovementAnimation;
using Utility::Animations::ScalingAnimation;
} // namespace

void Diamond::Awake() { image = GetComponent<Engine::Image>(); }

void Diamond::Update() {
    Engine::Transform& transform = GetTransform();
    // Anything else that scales the diamond, such as the scale-in or the world-scale lock, has to
    // write after this reset within the frame for its size to be seen.
    transform.SetLocalScale({1, 1, 1});
    transform.Rotate({0, 0, 360 * Engine::Time::DeltaTime()});
}

float Diamond::GetMinEdgeDistance(float worldX) {
    // At x = 2.2 this gives |2.4 - 2.2| = 0.2, and at x = -2.3 it gives |-2.4 + 2.3| = 0.1.
    return worldX >= 0 ? std::abs(EdgeLine - worldX) : std::abs(-EdgeLine - worldX);
}

std::shared_ptr<Utility::Tasks::Task> Diamond::MoveToCounter(float delay, bool scaleUp) {
    if (scaleUp) {
        // The growth runs beside the flight task and is not waited for; scaleInEnd tells
        // LockWorldScale how much of it is left.
        GetTransform().SetLocalScale({0, 0, 0});
        auto grow = Engine::RecyclingPool::MakeShared<ScalingAnimation>();
        grow->SetTargetScale({1, 1, 1});
        grow->SetAnimationTime(ScaleInSeconds);
        Animations::RunAnimation(*this, grow, &GetTransform());
        scaleInEnd = Engine::Time::RealtimeExact() + ScaleInSeconds;
    }
    return Utility::Tasks::Task::Start(ToCounter(this, delay, scaleUp), this);
}

std::shared_ptr<Utility::Tasks::Task> Diamond::MoveToSubtotal(float delay) {
    if (!DiamondSubtotal::Instance()) return MoveToCounter(delay, false);
    return Utility::Tasks::Task::Start(ToSubtotal(this, delay), this);
}

Engine::Routine Diamond::ToCounter(Engine::Ref<Diamond> self, float delay, bool) {
    // The diamond leaves the subtotal before its delay begins, not when it sets off.
    if (auto* subtotal = DiamondSubtotal::Instance()) subtotal->Remove(*self.Get());
    Engine::Ref<Engine::Transform> target;
    if (auto* counter = DiamondCounter::Instance()) target = counter->StarTracker();
    co_yield Flight(self, target, delay);
    if (self) self->LandOnCounter();
}

Engine::Routine Diamond::ToSubtotal(Engine::Ref<Diamond> self, float delay) {
    Engine::Ref<Engine::Transform> target;
    if (auto* subtotal = DiamondSubtotal::Instance()) target = &subtotal->GetTransform();
    co_yield Flight(self, target, delay);
    if (!self) co_return;
    self->PlaySound();
    if (auto* subtotal = DiamondSubtotal::Instance()) subtotal->Add(*self.Get());
}

Engine::Routine Diamond::Flight(Engine::Ref<Diamond> self, Engine::Ref<Engine::Transform> target, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    if (!self) co_return;
    // The alpha is raised only at set-off, so a diamond made transparent beforehand stays unseen
    // during its delay.
    if (auto* picture = self->Image()) Extensions::GraphicExtension::SetAlpha(*picture, 1);
    self->LockWorldScale();
    self->Play(self->starStart.Get());
    if (!target) co_return;
    // The bend is drawn at random to either side, up to the smaller of the edge distance and
    // MaxArc: at x = 0 that is min(2.4, 0.3) = 0.3, at x = 2.2 it is 0.2.
    const float edge = std::min(GetMinEdgeDistance(self->GetTransform().Position().x), MaxArc);
    auto move = Engine::RecyclingPool::MakeShared<MovementAnimation>();
    move->SetTargetTransform(target.Get());
    move->SetCurveCount(1);
    move->SetCurveScale(Engine::Random::Looks().Range(-edge, edge));
    move->SetAnimationTime(FlightSeconds);
    move->SetEasing(::Easing::In);
    move->SetEasingType(::EasingTypes::Quadratic);
    co_yield move->Animate(&self->GetTransform());
}

// Holds the world size the diamond has when it sets off, so a parent that scales (a
// closing dialog) does not shrink it; a scale-in still under way is let finish first.
void Diamond::LockWorldScale() {
    auto lock = [self = Engine::Ref<Diamond>(this)] {
        if (!self) return;
        auto hold = std::make_shared<GlobalScaleLock>([] { return true; });
        Animations::RunAnimation(*self, hold, &self->GetTransform());
    };
    // A lock taken during the scale-in would hold a size that is still too small. If the flight
    // sets off 0.1 s into the 0.35 s growth, the lock waits the remaining 0.25 s; without a
    // scale-in scaleInEnd is 0, the rest is negative and the lock starts at once.
    const double scaleInLeft = scaleInEnd - Engine::Time::RealtimeExact();
    if (scaleInLeft <= 0) lock();
    else Kestro::Extensions::BehaviourExtensions::CallAfterInstruction(
        *this, Engine::WaitForSecondsRealtime{static_cast<float>(scaleInLeft)}, lock);
}

void Diamond::LandOnCounter() {
    PlaySound();
    // Only the shown count moves here. Raising the wallet as well would pay the diamond twice.
    User::Current().SetShownCount(WrappingAdd(User::Current().ShownCount(), 1));
    if (auto* counter = DiamondCounter::Instance()) counter->StartWiggle();
    if (auto* picture = Image()) picture->SetEnabled(false);
    Engine::Object::Destroy(GetGameObject());
}

void Diamond::PlaySound() { Play(starCollect.Get()); }

void Diamond::Play(Engine::AudioClip* clip) {
    if (auto* sfx = SfxManager::Instance()) sfx->Play(clip);
}

} // namespace Kestro::Skyrondel::UI::Diamonds
