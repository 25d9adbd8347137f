/*
 * Checks that adding the display hides its own object even though the label already has text, and
 * that Show activates the object again and replaces the text of the Text component beside it.
 */
#include "framework/ui/FallbackErrorDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FallbackErrorDisplay, StartsHiddenAndShowsItsMessage) {
    auto* object = Engine::GameObject::Create("Error", Engine::GameObject::TransformKind::Rect);
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText("placeholder");
    auto* display = object->AddComponent<FallbackErrorDisplay>();
    EXPECT_FALSE(object->ActiveSelf());
    display->Show("Start-up could not finish");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(label->GetText(), "Start-up could not finish");
}

} // namespace
