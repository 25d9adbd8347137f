/*
 * Keeps landed diamonds in a list in landing order, pays for a multiplied pile and sends the pile
 * to the counter. Add appends at the back, while Multiply copies the front entry and MoveToTotal
 * pours from the front. The entries are references that can go null when a diamond is destroyed,
 * so both test the front one before using it. The label is not bound to the list: whatever changes
 * the list must call ShowCount afterwards.
 */
#include "screens/DiamondSubtotal.h"

#include "config/playerdata/User.h"
#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "core/extensions/utility/SceneObjectExtension.h"
#include "engine/base/Console.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/animations/ScalingAnimation.h"
#include "screens/Diamond.h"
#include "screens/DiamondFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

using Kestro::Skyrondel::UI::Diamonds::DiamondSubtotal;

ENGINE_REFLECT(DiamondSubtotal, "Kestro.Skyrondel.UI.Diamonds.DiamondSubtotal", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondSubtotal>>().Field(
        "template", &DiamondSubtotal::textTemplate);
}

namespace Kestro::Skyrondel::UI::Diamonds {

void DiamondSubtotal::Awake() {
    SingletonBehaviour::Awake();
    diamonds.reserve(3);
    text = GetComponentInChildren<Engine::Text>(true);
}

void DiamondSubtotal::ShowCount() {
    if (auto* label = text.Get()) label->SetText(fmt::format(fmt::runtime(textTemplate), diamonds.size()));
}

void DiamondSubtotal::Add(Diamond& diamond) {
    // The wiggle is left out while the pile is hidden, since an inactive object cannot host
    // routines; the diamond is still added.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(Wiggle(this));
    diamonds.emplace_back(&diamond);
    diamond.GetTransform().SetParent(&GetTransform(), true);
    diamond.GetGameObject()->SetActive(false);
    ShowCount();
}

void DiamondSubtotal::Remove(Diamond& diamond) {
    auto found = std::find_if(diamonds.begin(), diamonds.end(), [&](const auto& held) { return held.Get() == &diamond; });
    if (found != diamonds.end()) diamonds.erase(found);
    ShowCount();
}

// With 4 diamonds and m = 3, n is 4 x 2 = 8, so the wallet gets 8 on top of the 4 already won. The
// payment comes before the first yield, so a caller that stops early, or a copy that cannot be
// made, does not change the amount.
Engine::Generator<Engine::GameObject*> DiamondSubtotal::Multiply(std::int32_t m) {
    // Wraps as the game's counters do; the multiplier is at least 1, so nothing is taken.
    const auto n = static_cast<std::int32_t>(static_cast<std::int64_t>(diamonds.size()) * (std::int64_t{m} - 1));
    Engine::Console::Report(Engine::ConsoleSeverity::Info, std::to_string(n));
    auto& mapping = *Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
    mapping.SetBonusStarsCollected(WrappingAdd(mapping.BonusStarsCollected(), n));
    User::Current().SetDiamondCount(WrappingAdd(User::Current().DiamondCount(), n));
    for (std::int32_t made = 0; made < n; ++made) {
        // Looked up again for each copy, because the caller's code runs between two yields and may
        // change the pile.
        const Diamond* first = diamonds.empty() ? nullptr : diamonds.front().Get();
        if (!first) co_return;
        if (Engine::GameObject* copy = Utility::Extensions::SceneObjectExtension::Clone(first->GetGameObject())) co_yield copy;
    }
}

Engine::Routine DiamondSubtotal::Wiggle(Engine::Ref<DiamondSubtotal> self) {
    // A squash to 1.2 wide and 0.8 high, then back to normal size, 0.1 s each.
    for (Engine::Vector3 scale : {Engine::Vector3(1.2f, 0.8f, 1), Engine::Vector3(1, 1, 1)}) {
        auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
        tween->SetTargetScale(scale);
        tween->SetAnimationTime(WiggleSeconds);
        co_yield tween->Animate(&self->GetTransform());
        if (!self) co_return;
    }
}

Engine::Routine DiamondSubtotal::MoveToTotal(Engine::Ref<DiamondSubtotal> self) {
    for (int poured = 1; self && !self->diamonds.empty(); ++poured) {
        // The first five waits are 0.2 s, the tenth is 0.1 s, and from the twentieth on they stay
        // at 0.05 s.
        co_yield Engine::WaitForSeconds{std::clamp(1.0f / static_cast<float>(poured), 0.05f, 0.2f)};
        // The pile may have been emptied or destroyed during the wait.
        if (!self || self->diamonds.empty()) co_return;
        Diamond* next = self->diamonds.front().Get();
        if (!next) {
            // A destroyed diamond cannot take itself out, so its entry is dropped here; it has
            // still used up one wait.
            self->diamonds.erase(self->diamonds.begin());
            self->ShowCount();
            continue;
        }
        // Out from under the dialog, which hides once the pour is over, cutting off flights.
        if (auto* factory = DiamondFactory::Instance()) next->GetTransform().SetParent(&factory->GetTransform(), true);
        next->GetGameObject()->SetActive(true);
        // The loop does not erase a live diamond. It has to leave the pile through Remove before
        // the next round, or the same one would be sent again.
        next->MoveToCounter(0, true);
    }
}

} // namespace Kestro::Skyrondel::UI::Diamonds
