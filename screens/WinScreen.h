#pragma once
// The win dialog: a title with the number of levels won in a row, the skin character, the
// won-diamond pile, a close button and a video button. Closing tells the game when it starts
// (OnClose) and once the dialog has shrunk away (OnAfterClose, while still shown), after which
// it is hidden. A close while the dialog is neither opening nor open does nothing, so a
// level is only left once.
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/Dialog.h"

#include <string>

namespace Kestro::Skyrondel {
class SkinSkeletonAnimationHelper;
}

namespace Kestro::Skyrondel::UI::Popups {

class WinScreen : public Utility::UI::Dialog {
public:
    static constexpr const char* TitleKey = "level_clear";
    static constexpr float CloseDelaySeconds = 0.5f;
    static constexpr float ShrinkSeconds = 0.5f;

    static Engine::Event<> OnClose;
    static Engine::Event<> OnAfterClose;

    // The dialog set at creation; null before one was made.
    static WinScreen* Instance();

    // Unlike the dialog base it stays shown at creation and hides on its first frame.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void CloseCallback() override;

    bool IsShown() const;
    Engine::Transform* Panel() const { return panel.Get(); }
    Engine::Text* Title() const { return title.Get(); }
    Engine::AudioSource* Audio() const { return audio.Get(); }
    // The buttons under the dialog (inactive ones too), in hierarchy order: the first closes,
    // the second offers the video. Null while missing.
    Engine::Button* CloseButton() const { return closeButton.Get(); }
    Engine::Button* AdButton() const { return adButton.Get(); }
    SkinSkeletonAnimationHelper* AnimationHelper() const;

private:
    static Engine::Routine Closing(Engine::Ref<WinScreen> self);

    Engine::Ref<Engine::Transform> panel;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::AudioSource> audio;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> adButton;
    Engine::Ref<Engine::Component> animationHelper;
    std::string titleTemplate;
};

} // namespace Kestro::Skyrondel::UI::Popups
