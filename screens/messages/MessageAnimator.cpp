/*
 * Splits a message into letter objects and moves them along an arc over time. Initialize creates
 * the letters from the base text, and SetText can later swap them for those of another text.
 * Display measures the arc and starts the Animate routine, which on each step sizes and spins the
 * letters, then has LayOutLetters place them, and at the end deactivates the object. The `letters`
 * list is shared by all of these, and its entries can read null, so they are checked before use.
 */
#include "screens/messages/MessageAnimator.h"

#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RichText.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "screens/messages/LetterAnimator.h"
#include "screens/messages/MessageLayout.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Messages::MessageAnimator;

// The registered fields are the ones set in the scene. The letters, radius and circumference are
// left out because Initialize, SetText and Display work them out at run time.
ENGINE_REFLECT(MessageAnimator, "Kestro.Skyrondel.UI.Messages.MessageAnimator", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("animationTime", &MessageAnimator::animationTime)
        .Field("messageKey", &MessageAnimator::messageKey)
        .Field("translate", &MessageAnimator::translate)
        .Field("letterDelay", &MessageAnimator::letterDelay)
        .Field("letterSpacing", &MessageAnimator::letterSpacing)
        .Field("rotationCenter", &MessageAnimator::rotationCenter)
        .Field("rotationCurve", &MessageAnimator::rotationCurve)
        .Field("scaleCurve", &MessageAnimator::scaleCurve)
        .Field("letterTemplate", &MessageAnimator::letterTemplate)
        .Field("outlineFont", &MessageAnimator::outlineFont);
}

namespace Kestro::Skyrondel::UI::Messages {

namespace {
constexpr float TwoPi = 6.2831855f;

// The code point at position `index` of the text, empty past its end.
std::string CodepointAt(const std::string& text, std::size_t index) {
    std::size_t at = 0;
    // NextCodepoint moves `at` past one code point, so a letter of several bytes is cut out whole.
    for (std::size_t i = 0; at < text.size(); ++i) {
        const std::size_t start = at;
        Engine::RichText::NextCodepoint(text, at);
        if (i == index) return text.substr(start, at - start);
    }
    return {};
}
} // namespace

void MessageAnimator::Awake() { Initialize(); }

void MessageAnimator::Initialize() {
    // Both Awake and the message manager call this, so the flag keeps a second call from creating
    // the letters twice.
    if (isInitialized) return;
    isInitialized = true;
    templateText = GetComponent<Engine::Text>();
    // The component stays as the source of settings for the letters; disabled, it does not draw
    // the whole text behind them.
    if (Engine::Text* source = templateText.Get()) source->SetEnabled(false);

    const std::string text = BaseText();
    GetGameObject()->SetName("Message (" + text + ")");
    const std::vector<std::string> parts = MessageLayout::FindParts(text);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (LetterAnimator* letter = MakeLetter(parts[i])) {
            letter->GetGameObject()->SetName(CodepointAt(text, i));
            letters.emplace_back(letter);
        }

    MeasureRadius();
}

void MessageAnimator::MeasureRadius() {
    const Engine::Vector3 position = GetTransform().Position();
    // Only x and y count. With the centre at (0, -3) and the message at (4, 0) the radius is 5 and
    // the circumference about 31.4.
    radius = Engine::Vector2(rotationCenter.x - position.x, rotationCenter.y - position.y).Magnitude();
    circumference = radius * TwoPi;
}

std::string MessageAnimator::BaseText() const {
    if (!translate) return messageKey;
    auto* translations = Utility::ModuleManagement::TranslationManager::Instance().Module();
    // Without a translation module the key itself is shown.
    return translations ? translations->GetTranslation(messageKey) : messageKey;
}

LetterAnimator* MessageAnimator::MakeLetter(const std::string& part) {
    if (!letterTemplate) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error, "The message has no letter template", this);
        return nullptr;
    }
    Engine::GameObject* made = Engine::Instantiate(*letterTemplate, &GetTransform());
    auto* letter = made ? made->GetComponent<LetterAnimator>() : nullptr;
    if (!letter) {
        // A copy without the component would stay under the message as a stray object, so it is
        // destroyed before null is returned. Callers leave a null letter out of their list.
        if (made) Engine::Object::Destroy(made);
        Engine::Console::Report(Engine::ConsoleSeverity::Error, "The letter template has no LetterAnimator", this);
        return nullptr;
    }
    letter->Init(*this, static_cast<int>(letters.size()), part);
    return letter;
}

void MessageAnimator::SetText(const std::string& text) {
    const std::vector<std::string> parts = MessageLayout::FindParts(text);
    std::vector<Engine::Ref<LetterAnimator>> result;
    // The loop runs to the longer of the two lists. Going from three letters to two parts rewrites
    // letters 0 and 1 and destroys letter 2; going from two to three makes one new letter. An
    // entry whose letter is already gone is replaced by a new one.
    const std::size_t count = std::max(parts.size(), letters.size());
    for (std::size_t i = 0; i < count; ++i) {
        LetterAnimator* old = i < letters.size() ? letters[i].Get() : nullptr;
        if (i < parts.size()) {
            if (old) {
                old->SetText(parts[i]);
                result.emplace_back(old);
            } else if (LetterAnimator* made = MakeLetter(parts[i])) {
                result.emplace_back(made);
            }
        } else if (old) {
            Engine::Object::Destroy(old->GetGameObject());
        }
    }
    letters = std::move(result);
}

void MessageAnimator::Display() {
    GetGameObject()->SetActive(true);
    // Measured again: the canvas under the message is fitted to the screen after creation.
    MeasureRadius();
    // Two routines at once would both size the letters, and the older one would hide the message
    // too early.
    StopRoutine(animation);
    animation = StartRoutine(Animate(this));
}

// The routine is static and holds a reference instead of `this`, so the loop condition can end it
// when the message is destroyed between two steps.
Engine::Routine MessageAnimator::Animate(Engine::Ref<MessageAnimator> self) {
    float runTime = 0;
    // Counted over the letters there are: the multiplier message's come from SetText.
    const float scaleTime = self->animationTime - self->letterDelay * static_cast<float>(self->letters.size());
    co_yield nullptr;
    while (self) {
        runTime += Engine::Time::DeltaTime();
        for (std::size_t i = 0; i < self->letters.size(); ++i) {
            LetterAnimator* letter = self->letters[i].Get();
            if (!letter) continue;
            const float t = MessageLayout::LetterTime(runTime, self->letterDelay, static_cast<int>(i), scaleTime);
            letter->SetLetterSize(t);
            letter->SetRotation(t);
        }
        // The layout comes after sizing and turning because it reads each letter's current width
        // and spin.
        self->LayOutLetters();
        if (runTime >= self->animationTime) {
            self->GetGameObject()->SetActive(false);
            co_return;
        }
        co_yield nullptr;
    }
}

float MessageAnimator::LetterWidth(const LetterAnimator& letter) const {
    const Engine::Text* foreground = letter.Foreground();
    if (!foreground) return 0;
    const Engine::TextInfo& info = foreground->GetTextInfo();
    if (info.characters.empty()) return 0;
    const Engine::CharacterInfo& first = info.characters.front();
    const Engine::Vector2 edge = first.bottomRight - first.bottomLeft;
    // The width is the bottom edge of the first character, brought into world units by the
    // message's transform so that it can be added to `letterSpacing` and divided by the
    // circumference.
    return GetTransform().TransformVector(Engine::Vector3(edge)).Magnitude();
}

void MessageAnimator::LayOutLetters() {
    std::vector<float> widths;
    widths.reserve(letters.size());
    // A missing letter still gets an entry of spacing alone, which keeps `angles[i]` matched to
    // `letters[i]`.
    for (const auto& letter : letters) widths.push_back((letter ? LetterWidth(*letter) : 0) + letterSpacing);
    const std::vector<float> angles = MessageLayout::ArcAngles(widths, circumference);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        LetterAnimator* letter = letters[i].Get();
        if (!letter) continue;
        Engine::Transform& transform = letter->GetTransform();
        // The spin is read before the angles are overwritten below, where the arc angle is added
        // to it. SetRotation therefore has to run before each layout.
        const float spin = transform.LocalEulerAngles().z;
        // Each letter goes back to the message's own position first, so the turn below starts from
        // the same point every time and not from the last layout.
        transform.SetLocalPosition(Engine::Vector3::Zero());
        const Engine::Vector3 from = transform.Position();
        const float radians = angles[i] * TwoPi / 360;
        const float dx = from.x - rotationCenter.x, dy = from.y - rotationCenter.y;
        // This turns the point counter-clockwise about the centre. With the centre at (0, 0) and
        // the message at (0, 10), an angle of 90 degrees puts the letter at (-10, 0).
        transform.SetPosition({rotationCenter.x + dx * std::cos(radians) - dy * std::sin(radians),
                               rotationCenter.y + dx * std::sin(radians) + dy * std::cos(radians), from.z});
        transform.SetLocalEulerAngles({0, 0, angles[i] + spin});
    }
}

} // namespace Kestro::Skyrondel::UI::Messages
