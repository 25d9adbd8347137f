/*
 * Gives the message tests a hidden, initialised message without a scene or a manager. The fixture
 * first activates a palette, then MakeMessage builds an object with a source text, fills in the
 * animator's fields and calls Initialize, which creates the letters from the shared template.
 * Tests then display the message or change its fields. The palette and the template belong to the
 * fixture.
 */
#pragma once
// A message object made in the test over a letter template of two texts, with a palette
// whose colours tell apart which index a letter took.
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/messages/LetterAnimator.h"
#include "screens/messages/MessageAnimator.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MessageTesting {

using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::UI::Messages::LetterAnimator;
using Kestro::Skyrondel::UI::Messages::MessageAnimator;

// Red holds the index and green the shade, so index 5 of shade 1 is (0.5, 1, 0, 1) and no two
// entries are alike.
inline std::vector<Engine::Color> NumberedColours(float shade) {
    std::vector<Engine::Color> colours;
    for (int i = 0; i < 7; ++i) colours.emplace_back(static_cast<float>(i) / 10, shade, 0, 1);
    return colours;
}

inline std::shared_ptr<Engine::Template> LetterTemplate() {
    return Engine::Template::FromText(R"({"name": "Letter", "rectTransform": {"sizeDelta": [100, 100]},
        "components": [{"type": "Kestro.Skyrondel.UI.Messages.LetterAnimator"}],
        "children": [
          {"name": "Outline", "rectTransform": {"sizeDelta": [100, 100]}, "components": [{"type": "Engine.Text"}]},
          {"name": "Face", "rectTransform": {"sizeDelta": [100, 100]}, "components": [{"type": "Engine.Text"}]}]})",
                                      "letter");
}

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        palette = std::make_shared<ColorGroup>(0, Engine::Color::White(), Engine::Color::Black(), NumberedColours(0));
        // Must come before any message is made, since letters take their colours from the active
        // palette.
        palette->BecomeActive();
    }

    // Hidden, initialised as the manager does it; the size follows the curve's value.
    MessageAnimator& MakeMessage(const std::string& text, float animationTime = 2, float letterDelay = 0.1f) {
        Engine::GameObject* object = Engine::GameObject::Create("Message", Engine::GameObject::TransformKind::Rect);
        // Inactive before the components are added, so the message stays hidden until Display.
        object->SetActive(false);
        auto* source = object->AddComponent<Engine::Text>();
        source->SetFontSize(40);
        source->SetWrap(false);
        source->SetAlignment(Engine::TextAnchor::MiddleCenter);
        auto* message = object->AddComponent<MessageAnimator>();
        // All fields must be set before Initialize, which uses the key for the name and the
        // letters.
        message->messageKey = text;
        message->animationTime = animationTime;
        message->letterDelay = letterDelay;
        // Progress and size run together: halfway through, a letter has size 20 of 40.
        message->scaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        message->rotationCurve = Engine::AnimationCurve::Constant(0, 1, 0);
        message->rotationCenter = {0, -2, 0};
        // A plain pointer, so the fixture has to keep the template alive.
        message->letterTemplate = letterTemplate.get();
        message->Initialize();
        return *message;
    }
    static float Size(const Engine::Ref<LetterAnimator>& letter) { return letter->Foreground()->FontSize(); }

    std::shared_ptr<ColorGroup> palette;
    std::shared_ptr<Engine::Template> letterTemplate = LetterTemplate();
};

} // namespace MessageTesting
