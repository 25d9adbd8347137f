#pragma once
// The animated skin character: dresses its skeleton graphic (on the same object) in the
// skeleton skin named for a catalogue skin, follows every skin change, and on StartAnimation
// waits a random delay, plays the entrance once and then the idle loop; StopAnimation plays
// the exit. Only StopAnimation allows the next StartAnimation.
#include "core/math/Range.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/skeleton/ISkeletonGraphic.h"
#include "screens/character/CharacterDictionaries.h"

#include <memory>
#include <optional>

namespace Kestro::Skyrondel::UI::Skins {
class Skin;
}

namespace Kestro::Skyrondel {

class SkinSkeletonAnimationHelper : public Engine::Behaviour {
public:
    static constexpr float EntranceSeconds = 0.667f;
    static constexpr const char* AlreadyStartedMessage = "Animation was already started";
    static constexpr const char* NotStartedMessage = "Animation wasn't started";

    Utility::Math::Range animationDelay;
    bool activeOnCreation = true;
    Engine::Ref<SkinDictionary> skins;
    Engine::Ref<AnimationDictionary> animations;

    void Awake() override;
    void Start() override;

    // An empty skin, or one whose name the table has no text for, leaves the character as it is.
    void CopySkin(std::shared_ptr<UI::Skins::Skin> skin);
    // Throws InvalidOperationException while an entrance is held.
    void StartAnimation();
    void StopAnimation();
    bool IsStarted() const { return animationRoutine.has_value(); }

    Platform::ISkeletonGraphic* Skeleton() const;

private:
    static Engine::Routine PlayAnimationsLooped(Engine::Ref<SkinSkeletonAnimationHelper> self, float delay);
    void Play(const std::string& role, bool loop);

    Engine::Ref<Engine::Component> skeletonAnimation;
    std::optional<Engine::RoutineHandle> animationRoutine;
};

} // namespace Kestro::Skyrondel
