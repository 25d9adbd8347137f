#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {
using Engine::Color;

TEST(Graphic, ColourAndAlignmentComeFromADescription) {
    auto label = Engine::Template::FromText(R"({"name": "Label", "rectTransform": {}, "components": [
        {"type": "Engine.Image", "fields": {"color": {"r": 0.25, "g": 0.5, "b": 0.75}}},
        {"type": "Engine.Text", "fields": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 0.5}, "alignment": "LowerRight"}}
    ]})", "label");
    Engine::GameObject* object = Engine::Instantiate(*label);
    EXPECT_EQ(object->GetComponent<Engine::Image>()->Color(), Color(0.25f, 0.5f, 0.75f, 1));
    auto* text = object->GetComponent<Engine::Text>();
    EXPECT_EQ(text->Color(), Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(text->Alignment(), Engine::TextAnchor::LowerRight);
}

} // namespace
