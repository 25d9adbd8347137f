#pragma once
// A praise message: its text exploded into letter objects on a circular arc about
// `rotationCenter`. Display grows and spins the letters in one after another along the
// curves and hides the message after `animationTime`. The text component on the message's
// own object is disabled and lends its settings to the letters.
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextFonts.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Messages {

class LetterAnimator;

class MessageAnimator : public Engine::Behaviour {
public:
    void Awake() override;

    // Runs once; the praise-message manager runs it for messages that are still hidden.
    void Initialize();
    // Shows the message and starts its animation over (a running one is dropped).
    void Display();
    // One letter per part of the text, reusing, adding and destroying letter objects.
    void SetText(const std::string& text);
    // The translation of `messageKey` with `translate` set, else the key itself.
    std::string BaseText() const;

    const std::vector<Engine::Ref<LetterAnimator>>& Letters() const { return letters; }
    Engine::Text* Template() const { return templateText.Get(); }
    float Radius() const { return radius; }
    float Circumference() const { return circumference; }
    bool IsInitialized() const { return isInitialized; }
    // Lays the letters out on the arc as they are sized now.
    void LayOutLetters();

    // Set in the scene.
    float animationTime = 2;
    std::string messageKey;
    bool translate = false;
    float letterDelay = 0.05f;
    float letterSpacing = 0; // world units
    Engine::Vector3 rotationCenter; // world units
    Engine::AnimationCurve rotationCurve;
    Engine::AnimationCurve scaleCurve;
    Engine::Ref<Engine::Template> letterTemplate;
    Engine::FontFace outlineFont = Engine::FontFace::BoldOutline;

private:
    static Engine::Routine Animate(Engine::Ref<MessageAnimator> self);
    LetterAnimator* MakeLetter(const std::string& part);
    float LetterWidth(const LetterAnimator& letter) const;
    void MeasureRadius();

    bool isInitialized = false;
    float circumference = 0;
    float radius = 0;
    std::vector<Engine::Ref<LetterAnimator>> letters;
    Engine::Ref<Engine::Text> templateText;
    Engine::RoutineHandle animation;
};

} // namespace Kestro::Skyrondel::UI::Messages
