/*
 * Turns a streak of wins into a factor and shows the progress towards the next one. The single
 * counter wins holds all of the state: Factor and Step are its quotient and remainder by the step
 * size, and SetFactor, AddFactor and AddStep only change it. After a win AddStepAnimation adds the
 * steps and hands back a routine that fills the bar, celebrates a completed step and then brings
 * in the next factor. That routine may be cut short, so OnDisable sets the bar from the counter
 * again.
 */
#include "screens/DiamondMultiplier.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/extensions/SliderExtension.h"
#include "framework/logging/Log.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelNumber.h"
#include "screens/MultiplierEffect.h"
#include "screens/Skin.h"
#include "services/audio/SfxManager.h"

#include <string>

using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;

ENGINE_REFLECT(DiamondMultiplier, "Kestro.Skyrondel.UI.Diamonds.DiamondMultiplier", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondMultiplier>>()
        .Field("maxFactor", &DiamondMultiplier::maxFactor)
        .Field("factorSteps", &DiamondMultiplier::factorSteps)
        .Field("diamondMultiplier", &DiamondMultiplier::diamondMultiplier)
        .Field("multiplierUp", &DiamondMultiplier::multiplierUp);
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

std::int64_t MinMultiplier() { return Mapping::Instance()->MinMultiplier(); }
} // namespace

std::int64_t DiamondMultiplier::StepSize() const {
    // Everything that divides by the step size goes through here, so a setting of 0 throws in one
    // place. The 64-bit result also widens the callers' arithmetic.
    if (factorSteps == 0) throw Engine::DivideByZeroException();
    return factorSteps;
}

// Worked in 64 bits, so no streak or setting overflows; the result lies between the bounds.
std::int32_t DiamondMultiplier::Factor() const {
    // With a minimum of 1 and 3 steps per factor, 7 wins give 1 + 7 / 3 = 3. A negative streak
    // cannot go below the minimum.
    const std::int64_t lower = MinMultiplier(), factor = lower + wins / StepSize();
    if (factor < lower) return static_cast<std::int32_t>(lower);
    if (factor > maxFactor) return maxFactor;
    return static_cast<std::int32_t>(factor);
}

// Wraps as the game's counters do when a launch asks for an absurd factor.
void DiamondMultiplier::SetFactor(std::int32_t factor) {
    // Drops any progress within a step: factor 3 with a minimum of 1 and 3 steps sets wins to 6.
    // The label is not redrawn here, unlike in AddFactor.
    wins = static_cast<std::int32_t>(StepSize() * (factor - MinMultiplier()));
}

// The result is 0 both for a fresh streak and right after a completed step.
std::int32_t DiamondMultiplier::Step() const { return static_cast<std::int32_t>(wins % StepSize()); }

void DiamondMultiplier::AddFactor(std::int32_t factor) {
    wins = static_cast<std::int32_t>(wins + StepSize() * factor);
    Redraw();
}

void DiamondMultiplier::AddStep(std::int32_t count) { wins = WrappingAdd(wins, count); }

Engine::Routine DiamondMultiplier::AddStepAnimation(std::int32_t count) {
    // This is a plain function, not a coroutine, so the steps count as soon as it is called, even
    // if the returned routine is never run.
    AddStep(count);
    return FillProgressbar();
}

Engine::Routine DiamondMultiplier::FillProgressbar() { return Fill(this); }

void DiamondMultiplier::Awake() {
    SingletonBehaviour::Awake();
    Utility::Logging::Log::WriteVerbose("Awake", std::string(REGION), this);
    wins = 0;
    progressBar = GetComponent<Engine::Slider>();
    effect = GetComponent<MultiplierEffect>();
    // The bar's range is set before Redraw, because ShowMaximum fills the bar up to its MaxValue.
    if (auto* bar = progressBar.Get()) {
        bar->SetMinValue(0);
        bar->SetValue(0);
        bar->SetMaxValue(static_cast<float>(factorSteps));
    }
    Redraw();
    Listen(Popups::GameOverScreen::OnGiveUp, ENGINE_BIND(this, DiamondMultiplier, ResetStreak));
    Listen(Popups::BackToMainDialog::OnReturnToMain, ENGINE_BIND(this, DiamondMultiplier, ResetStreak));
    Listen(Skins::Skin::OnActiveChanged, [self = Engine::Ref<DiamondMultiplier>(this)](std::shared_ptr<Skins::Skin>) {
        if (self) self->Redraw();
    });
}

// The win screen closed: the bar stands at the current step, whatever a routine cut short
// left it at.
void DiamondMultiplier::OnDisable() {
    if (Factor() == maxFactor) return ShowMaximum();
    const std::int32_t step = Step();
    if (auto* bar = progressBar.Get()) bar->SetValue(static_cast<float>(step));
    // At step 0 the factor may have just gone up while the exchange that shows it was cut off, so
    // the label is brought up to date.
    if (step == 0) Redraw();
}

void DiamondMultiplier::Redraw() {
    if (Factor() == maxFactor) return ShowMaximum();
    // The label names the factor being worked towards, one above the current one; the sum is made
    // in 64 bits so that it cannot overflow.
    if (auto* label = diamondMultiplier.Get()) label->SetText(std::to_string(static_cast<std::int64_t>(Factor()) + 1));
}

void DiamondMultiplier::ShowMaximum() {
    if (auto* bar = progressBar.Get()) bar->SetValue(bar->MaxValue());
    if (auto* celebration = effect.Get()) celebration->SetMultiplierText(maxFactor);
}

void DiamondMultiplier::ResetStreak() {
    wins = 0;
    // Emptied before Redraw, which fills the bar again if the minimum is already the maximum.
    if (auto* bar = progressBar.Get()) bar->SetValue(0);
    Redraw();
}

// Reads the streak when it runs, so a give-up before this turn is seen.
Engine::Routine DiamondMultiplier::Fill(Engine::Ref<DiamondMultiplier> self) {
    if (!self) co_return;
    const std::int64_t steps = self->StepSize();
    // Past the maximum there is nothing left to fill. With minimum 1, maximum 4 and 3 steps, the
    // ninth win still fills the bar and the tenth is counted here instead.
    if (self->wins > steps * (self->maxFactor - MinMultiplier())) {
        auto& mapping = *Mapping::Instance();
        mapping.SetLevelsFinishedWithMaxMultiplier(WrappingAdd(mapping.LevelsFinishedWithMaxMultiplier(), 1));
        co_return;
    }
    // Shifting by one makes a completed step a full bar instead of an empty one: with 3 steps, 6
    // wins give 5 % 3 + 1 = 3 and 7 wins give 1. No wins give -1 % 3 + 1 = 0.
    const std::int64_t target = (self->wins - std::int64_t{1}) % steps + 1;
    co_yield self->StartRoutine(BarFill(self, static_cast<float>(target)));
}

Engine::Routine DiamondMultiplier::BarFill(Engine::Ref<DiamondMultiplier> self, float target) {
    if (auto* bar = self->progressBar.Get()) co_yield SliderExtension::TransitionValue(*bar, target, FillSeconds);
    // A step only partly filled ends here, without sound or celebration.
    if (!self || self->Step() != 0) co_return;
    co_yield Engine::WaitForSeconds{CelebrationDelaySeconds};
    if (!self) co_return;
    if (auto* sfx = SfxManager::Instance()) sfx->Play(self->multiplierUp.Get());
    if (auto* celebration = self->effect.Get()) co_yield celebration->Play();
    // Started without waiting, so whoever awaits the fill goes on while the numbers are exchanged.
    // At the maximum there is no next factor and the bar stays full.
    if (self && self->Factor() < self->maxFactor) self->StartRoutine(ShowNextFactor(self));
}

Engine::Routine DiamondMultiplier::ShowNextFactor(Engine::Ref<DiamondMultiplier> self) {
    // The bar empties while the numbers change places; the wait below lasts as long as both, so
    // the new multiplier appears once they are done.
    if (auto* bar = self->progressBar.Get()) SliderExtension::TransitionValueRelative(*bar, 0, NewMultiplierSeconds);
    self->StartRoutine(LevelNumber::ExchangeNumbers(NewMultiplierSeconds));
    co_yield Engine::WaitForSeconds{NewMultiplierSeconds};
    if (!self) co_return;
    if (auto* celebration = self->effect.Get()) celebration->ShowNewMultiplier();
}

} // namespace Kestro::Skyrondel::UI::Diamonds
