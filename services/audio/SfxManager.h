#pragma once
// Plays the game's sound effects from a growing pool of hidden audio sources under the
// manager, so effects overlap freely, and keeps the player's sound switch. Collision and
// destroy clips are picked by the size of the element involved from lists ordered from
// small to large.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "gameplay/ElementManager.h"

#include <vector>

namespace Kestro::Skyrondel {

namespace Elements {
class Element;
}

class SfxManager : public ElementManager<Engine::Ref<Engine::AudioSource>> {
public:
    static constexpr const char* ALLOW_SFX_KEY = "enable_sfx";
    static constexpr std::size_t StartingSources = 5;

    // On unless the player switched it off; kept in the secure preference store.
    static bool AllowSfx();
    // A toggle's change event binds this in the scene.
    static void SetAllowSfx(bool value);
    static Engine::Event<bool> OnAllowSfxChanged;

    // The manager of the loaded scene; null when it has none.
    static SfxManager* Instance();

    // Plays the clip once on a free source; a missing clip is a warning.
    void Play(Engine::AudioClip* clip);
    // A null or destroyed element counts as size index 1.
    void PlayCollisionSound(const Elements::Element* element = nullptr);
    void PlayDestroySound(const Elements::Element& element);
    void PlayRandomCollisionSound();
    // Mutes every pooled source when not active.
    void SetAudioActive(bool active);

    // A clip for the size index (2 x the element's width scale): the index is rounded
    // (halves to even) and kept one clip away from either end of the list, then one of the
    // clips at, before or after it is drawn. The draw stays inside a list of fewer than
    // three clips; null for an empty list.
    static Engine::AudioClip* GetSound(float sizeIndex, const std::vector<Engine::Ref<Engine::AudioClip>>& clips);

    const std::vector<Engine::Ref<Engine::AudioClip>>& CollisionSfx() const { return collisionSfx; }

    std::vector<Engine::Ref<Engine::AudioClip>> collisionSfx;
    std::vector<Engine::Ref<Engine::AudioClip>> destroySfx;

    void Awake() override;

protected:
    Engine::Ref<Engine::AudioSource> CreateElement() override;
    bool IsAvailable(const Engine::Ref<Engine::AudioSource>& source) override;

private:
    void PlaySized(float sizeIndex, const std::vector<Engine::Ref<Engine::AudioClip>>& clips);

};

} // namespace Kestro::Skyrondel
