/*
 * Prepares and flies a single rocket. MoveTo and Randomize set the place, the looks and a new
 * force tween; Launch then returns a routine that runs this tween, watches its upward speed and
 * swaps the sprites for the particle burst. A launch without an earlier Randomize has no tween and
 * ends before flying. Components are looked up in Awake, and the setters skip a trail or particle
 * system that is absent.
 */
#include "gameplay/effects/FireworkRocket.h"

#include "core/extensions/AudioExtension.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "gameplay/palettes/ColorGroup.h"

using Kestro::Skyrondel::Effects::FireworkRocket;

ENGINE_REFLECT(FireworkRocket, "Kestro.Skyrondel.Effects.FireworkRocket", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("explode", &FireworkRocket::explode);
}

namespace Kestro::Skyrondel::Effects {

namespace {
constexpr float TrailWidthPerScale = 0.15f;
constexpr float ScaleDivisor = 4;
constexpr float FlightSeconds = 1;
constexpr float MinLaunchSpeed = 20, MaxLaunchSpeed = 25;
constexpr float MinDeceleration = -50, MaxDeceleration = -45;
constexpr float MaxSidewaysOffset = 0.3f;
constexpr float MinSize = 0.5f, MaxSize = 2;
// The upper bound is exclusive: palette colours 1 to 5.
constexpr int FirstColor = 1, EndColor = 6;
} // namespace

void FireworkRocket::Awake() {
    Behaviour::Awake();
    particleSystem = GetComponent<Engine::ParticleSystem>();
    for (auto* renderer : GetComponentsInChildren<Engine::SpriteRenderer>(true)) renderers.emplace_back(renderer);
    trail = GetComponent<Engine::TrailRenderer>();
    audio = GetComponent<Engine::AudioSource>();
}

void FireworkRocket::SetColor(Engine::Color value) {
    color = value;
    if (auto* system = particleSystem.Get()) system->main.startColor.SetColor(value);
    if (auto* line = trail.Get()) {
        line->Style().SetStartColor(value);
        line->Style().SetEndColor(value);
    }
}

void FireworkRocket::SetScale(Engine::Vector3 value) {
    scale = value;
    // The trail's width is set by hand alongside the scale: a value of 2 gives a width of 0.3 and
    // a local scale of 0.5, a value of 0.5 gives 0.075 and 0.125.
    if (auto* line = trail.Get()) line->Style().widthMultiplier = TrailWidthPerScale * value.x;
    GetTransform().SetLocalScale(value / ScaleDivisor);
}

void FireworkRocket::MoveTo(Engine::Vector2 position) {
    GetTransform().SetLocalPosition({position.x, position.y, -1});
    // Cleared after the move, or the trail would draw a streak from the old position to the new
    // one.
    if (auto* line = trail.Get()) line->Clear();
}

void FireworkRocket::Randomize() {
    const float size = Engine::Random::Looks().Range(MinSize, MaxSize);
    SetScale({size, size, 0});
    if (const auto& palette = ColorGroup::Current()) SetColor(palette->GetColor(Engine::Random::Looks().Range(FirstColor, EndColor)));
    // A new tween for each flight, so no speed or elapsed time carries over from the last one.
    animation = Engine::RecyclingPool::MakeShared<Utility::Animations::ForceAnimation>();
    animation->SetAnimationTime(FlightSeconds);
    // Start speed and deceleration together put the top of the flight between 0.4 seconds (20 /
    // 50) and about 0.56 (25 / 45), well inside the one-second tween, so the rocket normally
    // bursts by speed and not by time.
    animation->SetStartForce({0, Engine::Random::Looks().Range(MinLaunchSpeed, MaxLaunchSpeed)});
    animation->SetAcceleration({0, Engine::Random::Looks().Range(MinDeceleration, MaxDeceleration)});
    // Relative to the present position, so repeated calls drift unless MoveTo comes between them.
    GetTransform().Translate({Engine::Random::Looks().Range(-MaxSidewaysOffset, MaxSidewaysOffset), 0, 0}, Engine::Space::Self);
}

Engine::Routine FireworkRocket::Launch() { return LaunchRoutine(this); }

void FireworkRocket::SetBodyVisible(bool visible) {
    for (const auto& renderer : renderers)
        if (auto* live = renderer.Get()) live->SetEnabled(visible);
}

// The rocket must be alive when the routine takes its first step; after that it may be destroyed
// during a wait. The speed is tested only after the first wait, never in the step that starts the
// tween.
Engine::Routine FireworkRocket::LaunchRoutine(Engine::Ref<FireworkRocket> self) {
    self->SetBodyVisible(true);
    // Ends the emission of an earlier burst but lets the particles already in the air live out
    // their time.
    if (auto* burst = self->ParticleSystem()) burst->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    // A shared copy keeps the tween valid for the loop even if the rocket is destroyed or
    // Randomize replaces its tween meanwhile.
    const auto tween = self->animation;
    if (!tween) co_return;
    Extensions::BehaviourAnimationExtension::RunAnimation(*self, tween);
    // The tween ends on real time but climbs on game time: after a long pause it may end
    // still climbing, and it bursts then.
    do co_yield nullptr;
    while (tween->Velocity().y >= BurstSpeed && !tween->HasFinished());
    // Comes before the check on self, so the tween is ended even when the rocket is gone. For a
    // live rocket it stops the motion at the top, where otherwise the remaining tween time would
    // pull it down during the burst.
    tween->Abort();
    if (!self) co_return;
    if (auto* source = self->Audio()) Engine::AudioExtension::Play(source, self->explode.Get());
    self->SetBodyVisible(false);
    if (auto* burst = self->ParticleSystem()) burst->Play(true);
}

} // namespace Kestro::Skyrondel::Effects
