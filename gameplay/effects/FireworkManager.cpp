/*
 * Runs two separate shows: StartFirework plays the particle system, whose stop event brings the
 * explosion sound, and OnWin launches the rockets. The rockets are made once in Awake and reused,
 * so OnWin first puts them back in their row, draws new looks and flights, colours them and only
 * then launches them. Missing parts, such as a template, palette or sound manager, are skipped.
 */
#include "gameplay/effects/FireworkManager.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/palettes/ColorGroup.h"
#include "services/audio/SfxManager.h"

#include <algorithm>

using Kestro::Skyrondel::Effects::FireworkManager;

ENGINE_REFLECT(FireworkManager, "Kestro.Skyrondel.Effects.FireworkManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("rocketCount", &FireworkManager::rocketCount)
        .Field("rocketTemplate", &FireworkManager::rocketTemplate)
        .Field("launchAudio", &FireworkManager::launchAudio)
        .Field("explosionAudio", &FireworkManager::explosionAudio);
}

namespace Kestro::Skyrondel::Effects {

namespace {
constexpr int EvenRocketColor = 1, OddRocketColor = 4;

void PlaySfx(Engine::AudioClip* clip) {
    if (auto* sfx = SfxManager::Instance()) sfx->Play(clip);
}
} // namespace

void FireworkManager::Awake() {
    SingletonBehaviour::Awake();
    // Taken before the rockets exist: their bursts are not part of the particle firework.
    particleSystem = GetComponentInChildren<Engine::ParticleSystem>();
    audio = GetComponent<Engine::AudioSource>();
    if (auto* system = particleSystem.Get()) Listen(system->Stopped(), ENGINE_BIND(this, FireworkManager, OnFireworkStopped));
    if (!rocketTemplate) return;
    for (std::int32_t i = 0; i < rocketCount; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(*rocketTemplate, &GetTransform());
        // The entry is empty when the template has no rocket component, which is why the loops
        // over the rockets test each one.
        rockets.emplace_back(copy->GetComponent<FireworkRocket>());
    }
}

void FireworkManager::StartFirework() {
    if (auto* system = particleSystem.Get()) system->Play();
    PlaySfx(launchAudio.Get());
}

void FireworkManager::OnFireworkStopped() { PlaySfx(explosionAudio.Get()); }

void FireworkManager::OnWin() {
    if (auto* source = audio.Get()) source->Play();
    const auto count = static_cast<float>(rockets.size());
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        auto* rocket = rockets[i].Get();
        if (!rocket) continue;
        // Splits the row into one more gap than there are rockets: three rockets give gaps of 1.2
        // and stand at -1.2, 0 and 1.2. Empty entries count too, so they leave a hole.
        const float x = RowStart + static_cast<float>(i + 1) * (RowEnd - RowStart) / (count + 1);
        // Has to come before Randomize, which shifts the rocket sideways from where it stands;
        // without the reset the shifts of successive wins would add up.
        rocket->MoveTo({x, 0});
        rocket->Randomize();
    }
    // Follows the loop because Randomize sets a random colour, which this replaces, and because
    // the order depends on the final positions.
    ColorRockets();
    for (const auto& rocket : rockets)
        if (auto* live = rocket.Get()) StartRoutine(live->Launch());
}

void FireworkManager::ColorRockets() {
    const auto& palette = ColorGroup::Current();
    if (!palette) return;
    std::vector<FireworkRocket*> row;
    for (const auto& rocket : rockets)
        if (auto* live = rocket.Get()) row.push_back(live);
    // Sorted by present position and not by index, since the random shift can swap neighbours in a
    // dense row: ten rockets stand about 0.44 apart, and each may move up to 0.3 either way.
    std::stable_sort(row.begin(), row.end(), [](const FireworkRocket* a, const FireworkRocket* b) {
        return a->GetTransform().LocalPosition().x < b->GetTransform().LocalPosition().x;
    });
    // Counting from zero, places 0, 2 and 4 get the first colour and 1, 3 and 5 the second, so
    // neighbours differ.
    for (std::size_t k = 0; k < row.size(); ++k) row[k]->SetColor(palette->GetColor(k % 2 == 0 ? EvenRocketColor : OddRocketColor));
}

} // namespace Kestro::Skyrondel::Effects
