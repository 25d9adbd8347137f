/*
 * Checks that graphics read their fields from a JSON description and that a sliced image is drawn
 * with its border unstretched. Both tests parse a template and instantiate it. The second also
 * hangs the object under a canvas, renders one frame without a window and samples pixels of the
 * result.
 */
#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::Color;
using Engine::GameObject;

// The image's colour leaves out "a", which must come out as 1, while the text's explicit 0.5 is
// kept. The alignment is given by its enumerator's name.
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

// The frame picture is red two pixels in from its left and right edges, blue between.
TEST(Graphic, ASlicedImageKeepsTheBorderItsDescriptionGives) {
    const std::string sprite = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/frame.svg";
    // The raw string is closed and reopened around the path, which goes into the JSON as it is,
    // without escaping.
    auto frame = Engine::Template::FromText(R"({"name": "Frame", "rectTransform": {}, "components": [
        {"type": "Engine.Image", "fields": {"sprite": ")" + sprite + R"(", "type": "Sliced",
                                             "border": {"left": 2, "right": 2}}}]})",
                                            "frame");
    Engine::GameObject* object = Engine::Instantiate(*frame);
    auto* image = object->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->Sprite()) << "the sprite comes by path";
    GameObject* canvas = TestSupport::CanvasRoot();
    object->SetParent(canvas, false);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition({100, 100});
    rect->SetSizeDelta({100, 20}); // x 50 to 150, output rows 850 to 870
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    // Must be set before the frame is stepped, as the pixels are read from the kept picture
    // afterwards.
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    TestSupport::StepFrames(1);
    // Row 860 is the middle of the image. Demanding strong red and little blue leaves some room
    // for filtering at the edges.
    auto redAt = [&](int x) {
        const TestSupport::Pixel p = TestSupport::PixelAt(renderer->LastFrame(), x, 860);
        return p.r > 200 && p.b < 60;
    };
    // The borders should fill x 50 to 51 and 148 to 149. The samples at 60 and 140 lie ten pixels
    // in, where a border stretched to 20 would still be red.
    EXPECT_TRUE(redAt(50));
    EXPECT_FALSE(redAt(60)) << "a stretched edge would reach 20 pixels in";
    EXPECT_FALSE(redAt(140));
    EXPECT_TRUE(redAt(149));
    // The pipeline was installed with this renderer, so it is taken down before the renderer goes
    // out of scope.
    Engine::DrawPipeline::Uninstall();
}

} // namespace
