/*
 * Animates the factor badge when a streak step is completed. Play runs Celebration, which bounces
 * the badge and then starts one FlyAndFade routine per diamond still held, while ShowNewMultiplier
 * later brings the badge back with the next number. The routines hold references that can become
 * null and test them after each wait. Copies in flight are listed in a shared vector, so that
 * disabling the component can destroy them.
 */
#include "screens/MultiplierEffect.h"

#include "core/extensions/utility/SceneObjectExtension.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/animations/Easings.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/coroutines/CoroutineHelper.h"
#include "screens/DiamondList.h"
#include "screens/DiamondMultiplier.h"
#include "screens/ListDiamond.h"
#include "screens/messages/MessageManager.h"

#include <memory>
#include <string>

using Kestro::Skyrondel::UI::Diamonds::MultiplierEffect;

ENGINE_REFLECT(MultiplierEffect, "Kestro.Skyrondel.UI.Diamonds.MultiplierEffect", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("container", &MultiplierEffect::container)
        .Field("glow", &MultiplierEffect::glow);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Without a streak object the factor counts as 1.
std::int32_t CurrentFactor() {
    const auto* multiplier = DiamondMultiplier::Instance();
    return multiplier ? multiplier->Factor() : 1;
}
} // namespace

void MultiplierEffect::Awake() { multiplierText = GetGameObject()->GetComponentInChildren<Engine::Text>(true); }

// Undoes what an interrupted run may have left behind: a hidden badge or one at a bounce scale.
void MultiplierEffect::OnEnable() {
    if (auto* badge = container.Get()) badge->GetGameObject()->SetActive(true);
    SetContainerScale(1);
    if (auto* light = glow.Get()) light->GetTransform().SetLocalScale({0, 0, 0});
}

void MultiplierEffect::OnDisable() {
    for (const auto& copy : copies) Engine::Object::Destroy(copy.Get());
    copies.clear();
}

void MultiplierEffect::SetContainerScale(float scale) {
    if (auto* badge = container.Get()) badge->SetLocalScale(Engine::Vector3(1, 1, 1) * scale);
}

void MultiplierEffect::SetMultiplierText(std::int32_t factor) {
    if (auto* label = multiplierText.Get()) label->SetText(std::to_string(factor));
}

Engine::RoutineHandle MultiplierEffect::ShowNewMultiplier() {
    // Shows one more than the current factor, so a factor of 2 gives "3". The sum is made in 64
    // bits, which keeps the addition itself from overflowing.
    SetMultiplierText(static_cast<std::int32_t>(static_cast<std::int64_t>(CurrentFactor()) + 1));
    if (auto* badge = container.Get()) badge->GetGameObject()->SetActive(true);
    // Set to zero before the routine starts, so the badge does not appear at full size first.
    SetContainerScale(0);
    return StartRoutine(ScaleIn(this, ScaleInSeconds));
}

Engine::RoutineHandle MultiplierEffect::Play() { return StartRoutine(Celebration(this)); }

Engine::Routine MultiplierEffect::Celebration(Engine::Ref<MultiplierEffect> self) {
    co_yield Engine::WaitForSeconds{StartDelaySeconds};
    if (!self) co_return;
    if (auto* messages = Messages::MessageManager::Instance()) messages->ShowMultiplier(CurrentFactor());
    for (float t : CoroutineHelper::ForTime01(BounceSeconds)) {
        if (!self) co_return;
        const float u = 2 * t;
        // The first half of the bounce grows the badge from 1 to 3, the second shrinks it to 1.8.
        // At t = 0.25, u is 0.5 and the scale 2; at t = 0.75, u is 1.5 and the scale 2.4.
        self->SetContainerScale(u < 1 ? Lerp(1, BounceTopScale, u) : Lerp(BounceTopScale, BounceEndScale, u - 1));
        co_yield nullptr;
    }
    if (!self) co_return;
    // A copy of the row's list, because the loop waits between entries and the row may change
    // meanwhile.
    std::vector<Engine::Ref<ListDiamond>> held;
    if (auto* row = DiamondList::Instance()) held = row->Diamonds();
    for (const auto& target : held) {
        // Tested when this entry's turn comes, so a diamond removed or dropped during the earlier
        // waits gets no copy.
        if (!target || !target->IsActive()) continue;
        co_yield Engine::WaitForSeconds{CopySpacingSeconds};
        if (!self) co_return;
        auto* badge = self->container.Get();
        Engine::GameObject* copy = badge ? Utility::Extensions::SceneObjectExtension::Clone(badge->GetGameObject()) : nullptr;
        if (!copy) continue;
        // Listed before its flight starts, so OnDisable can destroy it from the first moment.
        self->copies.emplace_back(copy);
        self->StartRoutine(FlyAndFade(self, copy, target));
    }
    if (auto* badge = self->container.Get()) badge->GetGameObject()->SetActive(false);
    // The last copy has just been launched, so this second covers its 0.7 s flight and the first
    // 0.3 s of its fade.
    co_yield Engine::WaitForSeconds{AfterSeconds};
}

Engine::Routine MultiplierEffect::FlyAndFade(Engine::Ref<MultiplierEffect> self, Engine::Ref<Engine::GameObject> copy,
                                             Engine::Ref<ListDiamond> target) {
    if (!copy || !target) co_return;
    auto move = Engine::RecyclingPool::MakeShared<Utility::Animations::MovementAnimation>();
    move->SetTargetTransform(&target->GetTransform());
    move->SetAnimationTime(FlightSeconds);
    co_yield move->Animate(&copy->GetTransform());
    if (!self || !copy) co_return;
    // The arriving copy takes the place of the diamond's own label. If the diamond is gone by now,
    // the copy still fades and is destroyed.
    if (target)
        if (auto* label = target->Multiplier()) label->GetGameObject()->SetActive(false);
    auto* group = copy->GetComponent<Engine::CanvasGroup>();
    for (float t : CoroutineHelper::ForTime01(FadeSeconds)) {
        if (!copy) co_return;
        // Without a canvas group the copy stays opaque until it is destroyed.
        if (group) group->SetAlpha(1 - t);
        co_yield nullptr;
    }
    Engine::Object::Destroy(copy.Get());
    // Drops this copy by comparison and also clears out entries whose objects are already gone.
    std::erase_if(self->copies, [&](const auto& kept) { return !kept || kept == copy; });
}

Engine::Routine MultiplierEffect::ScaleIn(Engine::Ref<MultiplierEffect> self, float seconds) {
    for (float t : CoroutineHelper::ForTime01(seconds)) {
        if (!self) co_return;
        self->SetContainerScale(Easings::EaseOut(t, EasingTypes::Back, ScaleInOvershoot, ScaleInPeriod));
        co_yield nullptr;
    }
    // The eased value overshoots on its way, so the badge is set to exactly 1 at the end.
    if (self) self->SetContainerScale(1);
}

} // namespace Kestro::Skyrondel::UI::Diamonds
