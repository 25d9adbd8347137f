/*
 * Draws one letter as a set of child texts that are written, coloured, sized and turned together.
 * Init must run first: it gathers the texts, copies the message's template settings onto them and
 * leaves them at size 0. After that the message calls SetLetterSize and SetRotation on each
 * animation step, which read the message's curves, while a palette change calls ColorText.
 */
#include "screens/messages/LetterAnimator.h"

#include "core/reflection/CopyUtility.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/messages/MessageAnimator.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Messages::LetterAnimator;

ENGINE_REFLECT(LetterAnimator, "Kestro.Skyrondel.UI.Messages.LetterAnimator", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Messages {

void LetterAnimator::Init(MessageAnimator& owner, int /*index*/, const std::string& text) {
    message = &owner;
    texts.clear();
    Engine::Transform& transform = GetTransform();
    // Children without a Text component are skipped, so the positions used by Outline and
    // Foreground count texts, not children.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (auto* child = transform.GetChild(i)->GetGameObject()->GetComponent<Engine::Text>()) texts.emplace_back(child);
    for (const auto& entry : texts) {
        Engine::Text* letterText = entry.Get();
        // The copy comes before the calls below because they override the template: its text is
        // disabled and has the full font size, while a letter must be enabled and start at 0.
        if (const Engine::Text* source = owner.Template()) Utility::CopyUtility::ReflectionCopy(*source, *letterText);
        letterText->SetEnabled(true);
        letterText->SetFontSize(0);
        letterText->GetTransform().SetLocalScale(Engine::Vector3::One());
    }
    SetText(text);
    // This follows the copy, which could otherwise put the template's font back on the outline.
    if (Engine::Text* outline = Outline()) outline->SetFont(owner.outlineFont);
    ColorText();
    if (!subscribed) {
        // The handler holds a reference that reads null once the letter is gone: a letter
        // that was never shown is destroyed without OnDestroy, so its listener goes only when
        // the letter itself is freed.
        Listen(ColorGroup::SubscribeOnPalletChanged([self = Engine::Ref<LetterAnimator>(this)] {
            if (self) self->ColorText();
        }));
        subscribed = true;
    }
}

void LetterAnimator::ColorText() {
    const auto& palette = ColorGroup::Current();
    if (!palette) return;
    // Neighbours alternate by sibling index: 0, 2 and 4 take palette entry 2, while 1, 3 and 5
    // take entry 5.
    const Engine::Color color = palette->GetColor(GetTransform().SiblingIndex() % 2 == 1 ? 5 : 2);
    for (const auto& text : texts)
        if (text) text->SetColor(color);
}

void LetterAnimator::SetLetterSize(float time) {
    const MessageAnimator* owner = message.Get();
    const Engine::Text* source = owner ? owner->Template() : nullptr;
    if (!source) return;
    // With a template size of 40 and a curve value of 0.51, 20.4 becomes 21. A curve that dips
    // below zero gives size 0.
    const float size = std::ceil(std::max(0.0f, owner->scaleCurve.Evaluate(time) * source->FontSize()));
    for (const auto& text : texts)
        if (text) text->SetFontSize(size);
}

void LetterAnimator::SetRotation(float time) {
    const MessageAnimator* owner = message.Get();
    if (!owner) return;
    // A curve value of 0.25 gives 90 degrees. This overwrites the arc angle that LayOutLetters
    // added in the previous step, so the angles do not pile up.
    GetTransform().SetLocalEulerAngles({0, 0, owner->rotationCurve.Evaluate(time) * 360});
}

Engine::Text* LetterAnimator::Outline() const { return texts.empty() ? nullptr : texts[0].Get(); }

Engine::Text* LetterAnimator::Foreground() const { return texts.size() < 2 ? nullptr : texts[1].Get(); }

std::string LetterAnimator::GetText() const {
    const Engine::Text* foreground = Foreground();
    return foreground ? foreground->GetText() : std::string();
}

void LetterAnimator::SetText(const std::string& value) {
    for (const auto& text : texts)
        if (text) text->SetText(value);
}

} // namespace Kestro::Skyrondel::UI::Messages
