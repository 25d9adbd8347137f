/*
 * Sets up a particle system from an element's colour id, scale and sibling index. Awake finds the
 * parent element and subscribes to the events that call for a recolour; Init stores its arguments
 * and applies them. ReInit repeats Init with the stored values, so a later event needs no caller
 * to supply them again.
 */
#include "gameplay/elements/ParticleInitializer.h"

#include "engine/animation/Gradient.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/effects/ParticleInstanceModule.h"
#include "gameplay/elements/Element.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/GameOverScreen.h"

#include <cmath>

using Kestro::Skyrondel::Elements::ParticleInitializer;

ENGINE_REFLECT(ParticleInitializer, "Kestro.Skyrondel.Elements.ParticleInitializer", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
using UI::Popups::GameOverScreen;

// Far above what a burst can use: the maximum particle count caps it.
constexpr float EmissionPerParticle = 10000;
constexpr float BaseStartSpeed = 10;

// Under the default rounding mode ties go to the even number: 22.5 becomes 22 and 23.5 becomes 24.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Opaque for the first eighth of a particle's life, gone at its half.
Engine::Gradient FadingGradient(Engine::Color color) {
    Engine::Gradient gradient({{color, 0}}, {{1, 0}, {1, 0.125f}, {0, 0.5f}});
    gradient.mode = Engine::GradientMode::Blend;
    return gradient;
}
} // namespace

void ParticleInitializer::Awake() {
    Behaviour::Awake();
    element = GetComponentInParent<Element>();
    // The handler captures this object, so the subscription is dropped in OnDestroy, or sooner if
    // Init finds no element.
    secondChance = GameOverScreen::OnSecondChance.Subscribe([this] { ReInit(); });
    Listen(ColorGroup::SubscribeOnPalletChanged([this] { ReInit(); }));
}

void ParticleInitializer::OnDestroy() {
    Unsubscribe();
    Behaviour::OnDestroy();
}

void ParticleInitializer::Unsubscribe() { secondChance.Reset(); }

// Only the horizontal scale counts: 4 gives 2, so particle count and lifetime grow more slowly
// than the element.
float ParticleInitializer::ScaleMultiplier() const { return std::sqrt(scale.x); }

void ParticleInitializer::ReInit() {
    if (initialized) Init(colorId, scale, index);
}

void ParticleInitializer::Init(int colorIdValue, Engine::Vector2 scaleValue, int indexValue) {
    // Without an element the arguments are not stored. BurstColor reads the element unchecked and
    // relies on this test.
    if (IsDestroyed() || !element) {
        Unsubscribe();
        return;
    }
    colorId = colorIdValue;
    scale = scaleValue;
    index = indexValue;
    // Set even if the object has no particle system; from here on ReInit has values to repeat.
    initialized = true;
    if (auto* system = GetComponent<Engine::ParticleSystem>()) Apply(*system, BurstColor());
}

Engine::Color ParticleInitializer::BurstColor() const {
    if (element->HasDiamond) {
        // The colour follows the transform's present sibling index, while the speed uses the index
        // passed to Init.
        switch (GetTransform().SiblingIndex()) {
        case 0: return Element::GOLD_COLOR;
        case 1: return Element::YELLOW_COLOR;
        default: return OtherDiamondColor;
        }
    }
    const auto& palette = ColorGroup::Current();
    return palette ? palette->GetColor(colorId) : Engine::Color::White();
}

void ParticleInitializer::Apply(Engine::ParticleSystem& system, Engine::Color color) const {
    const float scaleMultiplier = ScaleMultiplier();
    system.main.startColor = color;
    system.main.maxParticles = RoundHalfEven(scaleMultiplier * PARTICLES_PER_LEVEL);
    // Set before the neighbouring module is handled, which reads this value back for its own
    // velocity.
    system.main.startSpeedMultiplier = IndexMultiplier() * BaseStartSpeed / std::sqrt(scaleMultiplier);
    // The module beside the burst sends its newborns off: at the same speed.
    if (auto* module = GetComponent<Effects::ParticleSystemExtensions::ParticleInstanceModule>())
        module->startVelocity.y = system.main.startSpeed.Constant() * system.main.startSpeedMultiplier;
    system.main.startLifetimeMultiplier = scaleMultiplier;
    system.emission.rateOverTime = static_cast<float>(RoundHalfEven(scaleMultiplier * PARTICLES_PER_LEVEL * EmissionPerParticle));
    const Engine::Gradient gradient = FadingGradient(color);
    system.colorOverLifetime.color = gradient;
    system.trails.colorOverTrail = gradient;
}

} // namespace Kestro::Skyrondel::Elements
