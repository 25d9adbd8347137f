#pragma once
// One letter of a praise message: an outline text and a foreground text (the object's
// children, in that order), coloured from the current palette, alternating by the letter's
// place in the message. Invisible (font size 0) until the message's animation sizes it.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Messages {

class MessageAnimator;

class LetterAnimator : public Engine::Behaviour {
public:
    // Sets a new letter up for the message; `index` is not used.
    void Init(MessageAnimator& message, int index, const std::string& text);
    void ColorText();
    // The curves at a normalised time: the size as a share of the message's font size
    // (rounded up to whole units, never below 0), the spin in turns.
    void SetLetterSize(float time);
    void SetRotation(float time);

    MessageAnimator* Message() const { return message.Get(); }
    const std::vector<Engine::Ref<Engine::Text>>& Texts() const { return texts; }
    Engine::Text* Outline() const;
    Engine::Text* Foreground() const;
    // The foreground's text; setting writes both.
    std::string GetText() const;
    void SetText(const std::string& value);

private:
    Engine::Ref<MessageAnimator> message;
    std::vector<Engine::Ref<Engine::Text>> texts;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::UI::Messages
