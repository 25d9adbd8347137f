/*
 * Clicks a levelchanger and checks how it reads its input field: "42" is accepted, while text that
 * is not a whole number, such as "4x", throws a FormatException.
 */
#include "gameplay/levelchanger.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelChangerTest, AClickReadsTheInputAsAWholeNumberAndChangesNothing) {
    auto* object = Engine::GameObject::Create("LevelChanger", Engine::GameObject::TransformKind::Rect);
    auto* changer = object->AddComponent<levelchanger>();
    auto* input = object->AddComponent<Engine::InputField>();
    // The field is assigned by hand, and the click takes its text from there.
    changer->inputField = input;
    Engine::UiEventData click;

    input->SetText("42");
    EXPECT_NO_THROW(changer->OnPointerClick(click));
    for (const char* text : {"4x", ""}) {
        input->SetText(text);
        EXPECT_THROW(changer->OnPointerClick(click), Engine::FormatException) << text;
    }
}

} // namespace
