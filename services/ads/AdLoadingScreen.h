#pragma once
// The overlay over the popups while a video request waits for its video: it shows the
// equipped ball and a message (scene content) and fades in and out over 0.5 s of game time,
// so a frozen game holds the fade where it is. Its object must be active in the scene at
// start; it hides itself at creation.
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Engine {
class CanvasGroup;
class Image;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::Ads {

class AdLoadingScreen : public Engine::Behaviour {
public:
    static constexpr float FadeSeconds = 0.5f;

    // The overlay of the loaded scene; null when it has none.
    static AdLoadingScreen* Instance();

    void FadeIn();
    void FadeOut();

    Engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
    Engine::Image* Icon() const { return icon.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    static Engine::Routine Fade(Engine::Ref<AdLoadingScreen> self, float target, float duration,
                                std::function<void()> after);

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

} // namespace Kestro::Skyrondel::Ads
