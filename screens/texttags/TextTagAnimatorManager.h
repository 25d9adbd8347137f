#pragma once
// Rebuilds a rich text every frame, putting in front of each character the tags of the tag
// animators on the same object (in their order) and closing those that need it after the
// character. Inline sprite glyphs are written back as sprite tags.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::TextTagAnimators {

class AbstractAnimator;

class TextTagAnimatorManager : public Engine::Behaviour {
public:
    struct AnimatorData {
        Engine::Ref<AbstractAnimator> Animator;
        std::vector<std::string> tags;
        bool requireClosing = true;
    };

    void Awake() override;
    void Update() override;

    // "</name>" for an opening tag "<name=...>"; empty when the text is no tag.
    static std::string ClosingTag(const std::string& tag);
    // The text again into `text`, each character preceded by the animators' tags.
    static void Rebuild(const std::vector<std::string>& characters, const std::vector<AnimatorData>& data, std::string& text);

    const std::vector<AnimatorData>& Data() const { return animatorData; }

private:
    Engine::Ref<Engine::Text> richText;
    std::vector<AnimatorData> animatorData;
    // Kept from frame to frame, so that a steady text is rebuilt in the same memory.
    std::vector<std::string> characters;
    std::string rebuilt;
};

} // namespace Kestro::Skyrondel::UI::TextTagAnimators
