/*
 * Plays short sounds through a set of audio sources created as children of the manager. PlaySized
 * limits a size to the clip list, GetSound picks a clip near that size, and Play starts it on the
 * source GetElement supplies. CreateElement builds a source and IsAvailable tells whether one is
 * free. The sound switch mutes sources and does not stop Play from using them.
 */
#include "services/audio/SfxManager.h"

#include "core/extensions/EnumerableExtension.h"
#include "engine/base/Random.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "framework/logging/Log.h"
#include "gameplay/elements/Element.h"
#include "services/audio/StoredSwitch.h"

#include <array>
#include <cmath>

using Kestro::Skyrondel::SfxManager;

ENGINE_REFLECT(SfxManager, "Kestro.Skyrondel.SfxManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("collisionSfx", &SfxManager::collisionSfx)
        .Field("destroySfx", &SfxManager::destroySfx)
        .StaticMethod("SetAllowSfx", &SfxManager::SetAllowSfx)
        .Method("SetAudioActive", &SfxManager::SetAudioActive);
}

namespace Kestro::Skyrondel {

Engine::Event<bool> SfxManager::OnAllowSfxChanged;

namespace {
Audio::StoredSwitch allowSfx(SfxManager::ALLOW_SFX_KEY, SfxManager::OnAllowSfxChanged);

Engine::Ref<SfxManager>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<SfxManager>> slot;
    return *slot;
}

[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    allowSfx.Forget();
    SfxManager::OnAllowSfxChanged.Clear();
});

constexpr float UnheardMinDistance = 100'000'000.0f;
constexpr float UnheardMaxDistance = 1'000'000'000.0f;
} // namespace

bool SfxManager::AllowSfx() { return allowSfx.Get(); }
void SfxManager::SetAllowSfx(bool value) { allowSfx.Set(value); }

SfxManager* SfxManager::Instance() { return InstanceSlot().Get(); }

void SfxManager::Awake() {
    InstanceSlot() = this;
    // CreateElement mutes a new source by the current switch, so the listener below only has to
    // deal with later changes.
    EnsureElementCount(StartingSources);
    Listen(OnAllowSfxChanged, [this](bool allowed) { SetAudioActive(allowed); });
}

void SfxManager::Play(Engine::AudioClip* clip) {
    if (!clip) {
        Utility::Logging::Log::WriteWarning("Tried to play NULL audio");
        return;
    }
    Engine::AudioSource* source = GetElement().Get();
    // With no source to be had, the sound is skipped without a warning.
    if (!source) return;
    source->SetClip(clip);
    source->Play();
}

void SfxManager::PlayCollisionSound(const Elements::Element* element) {
    const bool live = element && !element->IsDestroyed();
    // The index is twice the horizontal scale, so 1.5 gives 3; a null or destroyed element counts
    // as 1.
    PlaySized(live ? 2 * element->Data.Scale.x : 1.0f, collisionSfx);
}

void SfxManager::PlayDestroySound(const Elements::Element& element) { PlaySized(2 * element.Data.Scale.x, destroySfx); }

void SfxManager::PlayRandomCollisionSound() {
    Play(Utility::Extensions::EnumerableExtension::Random(collisionSfx, Engine::Random::Looks()).Get());
}

void SfxManager::PlaySized(float sizeIndex, const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    const auto count = static_cast<float>(clips.size());
    // Limited while still a float, so that even a huge scale fits the conversion to int in
    // GetSound.
    if (sizeIndex < 0) sizeIndex = 0;
    else if (sizeIndex > count) sizeIndex = count;
    Play(GetSound(sizeIndex, clips));
}

Engine::AudioClip* SfxManager::GetSound(float sizeIndex, const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    const int last = static_cast<int>(clips.size()) - 1;
    // Halves round to the even number by default. With six clips, index 2.5 gives centre 2 and one
    // of clips 1, 2 or 3; index 6 is pulled back to centre 4, so clips 3 to 5 are the choice.
    int centre = static_cast<int>(std::nearbyint(sizeIndex));
    if (centre < 1) centre = 1;
    else if (centre > last - 1) centre = last - 1;
    const std::array<int, 3> neighbours{centre - 1, centre, centre + 1};
    int pick = Utility::Extensions::EnumerableExtension::Random(neighbours, Engine::Random::Looks());
    // Only a list of fewer than three clips reaches outside it.
    if (pick < 0) pick = 0;
    else if (pick > last) pick = last;
    return clips[static_cast<std::size_t>(pick)].Get();
}

void SfxManager::SetAudioActive(bool active) {
    for (const auto& source : Elements())
        if (auto* live = source.Get()) live->SetMute(!active);
}

Engine::Ref<Engine::AudioSource> SfxManager::CreateElement() {
    Engine::GameObject* object = Engine::GameObject::Create("audioSource");
    object->SetParent(GetGameObject(), false);
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetMaxDistance(UnheardMaxDistance);
    source->SetMinDistance(UnheardMinDistance);
    source->SetMute(!AllowSfx());
    // A looping source would keep playing and never become available again.
    source->SetLoop(false);
    return source;
}

bool SfxManager::IsAvailable(const Engine::Ref<Engine::AudioSource>& source) {
    // Existence is tested first because IsPlaying needs a live source.
    return source.Exists() && !source->IsPlaying();
}

} // namespace Kestro::Skyrondel
