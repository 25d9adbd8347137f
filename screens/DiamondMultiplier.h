#pragma once
// The win streak and the diamond factor it earns: every factorSteps wins in a row raise the
// factor that each collected diamond pays by one, from "min_multiplier" up to maxFactor. A
// give-up or a return to the menu ends the streak; it is kept in memory only, so a new game
// scene starts it at 0. On the win screen a progress bar shows the wins of the current step
// and a label the factor the step leads to; the bar fills at each win, and a completed step
// is celebrated before the bar empties for the next one.
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::UI::Diamonds {

class MultiplierEffect;

class DiamondMultiplier : public Utility::Singletons::SingletonBehaviour<DiamondMultiplier> {
public:
    static constexpr const char* REGION = "multiplier";
    static constexpr float FillSeconds = 0.5f;
    static constexpr float CelebrationDelaySeconds = 0.5f;
    static constexpr float NewMultiplierSeconds = 0.5f;

    std::int32_t maxFactor = 5;
    // Wins per factor step; must be greater than 0.
    std::int32_t factorSteps = 5;
    // Shows the factor that the current step leads to.
    Engine::Ref<Engine::Text> diamondMultiplier;
    Engine::Ref<Engine::AudioClip> multiplierUp;

    // min_multiplier + Wins / factorSteps, kept within min_multiplier and maxFactor (the
    // lower bound is tested first, so it wins when the bounds cross).
    std::int32_t Factor() const;
    // The streak at the start of that factor; nothing is redrawn.
    void SetFactor(std::int32_t factor);
    std::int32_t Wins() const { return wins; }
    // The wins collected in the current step.
    std::int32_t Step() const;
    MultiplierEffect* Effect() const { return effect.Get(); }
    Engine::Slider* ProgressBar() const { return progressBar.Get(); }

    // Adds whole steps and redraws.
    void AddFactor(std::int32_t factor);
    // Adds wins without redrawing.
    void AddStep(std::int32_t count);
    // Adds the wins at once and returns the bar's fill routine, not started: the win
    // sequence runs it when its turn comes.
    Engine::Routine AddStepAnimation(std::int32_t count);
    // Fills the bar for the latest win; at the top factor it only counts the level.
    Engine::Routine FillProgressbar();

    void Awake() override;
    void OnDisable() override;

private:
    static Engine::Routine Fill(Engine::Ref<DiamondMultiplier> self);
    static Engine::Routine BarFill(Engine::Ref<DiamondMultiplier> self, float target);
    static Engine::Routine ShowNextFactor(Engine::Ref<DiamondMultiplier> self);
    // factorSteps, refused when 0 so that nothing divides by it.
    std::int64_t StepSize() const;
    void Redraw();
    void ShowMaximum();
    void ResetStreak();

    std::int32_t wins = 0;
    Engine::Ref<Engine::Slider> progressBar;
    Engine::Ref<MultiplierEffect> effect;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
