/*
 * Shows the numbers of a row of labels and swaps them one after another when the factor changes.
 * Each label enters itself in a shared table at its place among its siblings, and ExchangeNumbers
 * walks that table from the last slot to the first. Every label computes its own number from add
 * and the current DiamondMultiplier factor.
 */
#include "screens/LevelNumber.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/animations/Easings.h"
#include "framework/coroutines/CoroutineHelper.h"
#include "screens/DiamondMultiplier.h"

#include <string>

using Kestro::Skyrondel::UI::Diamonds::LevelNumber;

ENGINE_REFLECT(LevelNumber, "Kestro.Skyrondel.UI.Diamonds.LevelNumber", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("add", &LevelNumber::add);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
constexpr float SwapOvershoot = 5;
constexpr float SwapPeriod = 0.3f;

std::array<Engine::Ref<LevelNumber>, LevelNumber::Count>& Slots() {
    static Engine::ResettableStatic<std::array<Engine::Ref<LevelNumber>, LevelNumber::Count>> slots;
    return *slots;
}
} // namespace

const std::array<Engine::Ref<LevelNumber>, LevelNumber::Count>& LevelNumber::Numbers() { return Slots(); }

std::int32_t LevelNumber::Number() const {
    auto* multiplier = DiamondMultiplier::Instance();
    const std::int64_t factor = multiplier ? multiplier->Factor() : 1;
    // The factor is kept within 1 and 4, and each step above 1 adds 5: with add = 3, factor 2
    // gives 8, and factors 4 and 5 both give 18. Without a multiplier the number is add itself.
    const std::int64_t block = factor < 1 ? 1 : factor > 4 ? 4 : factor;
    return static_cast<std::int32_t>(add + 5 * block - 5);
}

void LevelNumber::Awake() {
    text = GetComponent<Engine::Text>();
    const int place = GetTransform().SiblingIndex();
    // The sibling index is the slot, so the labels must be among the first Count children of their
    // parent.
    if (place < 0 || place >= static_cast<int>(Count)) throw Engine::IndexOutOfRangeException();
    Slots()[static_cast<std::size_t>(place)] = this;
}

// The whole scale comes back too, in case the screen closed in the middle of a swap.
void LevelNumber::OnEnable() {
    GetTransform().SetLocalScale({1, 1, 1});
    auto* multiplier = DiamondMultiplier::Instance();
    // At step 0 the factor may already have moved on, so the old text stays until Swap replaces
    // it.
    if (multiplier && multiplier->Step() != 0) ShowNumber();
}

void LevelNumber::ShowNumber() {
    if (auto* label = text.Get()) label->SetText(std::to_string(Number()));
}

Engine::Routine LevelNumber::ExchangeNumbers(float time) {
    // Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = Count; i-- > 0;) {
        if (LevelNumber* label = Slots()[i].Get()) label->StartRoutine(Swap(label));
        // An empty slot waits its share too, so the whole walk takes about time seconds.
        co_yield Engine::WaitForSeconds{time / Count};
    }
}

Engine::Routine LevelNumber::Swap(Engine::Ref<LevelNumber> self) {
    for (float t : CoroutineHelper::ForTime01(SwapHalfSeconds)) {
        if (!self) co_return;
        self->GetTransform().SetLocalScale(Engine::Vector3(1, 1, 1) * (1 - t));
        co_yield nullptr;
    }
    if (!self) co_return;
    // The text changes while the label is shrunk, so the switch is not seen.
    self->ShowNumber();
    for (float t : CoroutineHelper::ForTime01(SwapHalfSeconds)) {
        if (!self) co_return;
        self->GetTransform().SetLocalScale(Engine::Vector3(1, 1, 1) * Easings::EaseOut(t, EasingTypes::Back, SwapOvershoot, SwapPeriod));
        co_yield nullptr;
    }
}

} // namespace Kestro::Skyrondel::UI::Diamonds
