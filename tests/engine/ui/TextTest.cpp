/*
 * Draws a label with the headless renderer and compares the bounds of its ink before and after a
 * mesh modifier moves the glyphs. Along the way it counts rasterisations, to show that repeated
 * and moved glyphs reuse the one in the atlas.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawPipeline.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutElement.h"
#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;

TEST(Text, MeshModifiersMoveTheDrawnGlyphsAndTheAtlasDrawsEachGlyphOnce) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* label = TestSupport::UiObject(canvas, "Label", {0, 1}, {0, 1}, {150, -200}, {200, 100});
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText("HHH");
    text->SetFontSize(40);
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::White());
    TestSupport::StepFrames(1);
    const SDL_Rect plain = TestSupport::InkBounds(renderer->LastFrame(), {255, 255, 255, 255});
    EXPECT_EQ(renderer->Glyphs().Rasterisations(), 1u) << "one glyph, drawn three times";

    // Every glyph 100 units right and the last one raised by 20.
    text->AddMeshModifier([](const Engine::TextInfo& info, Engine::TextMesh& mesh) {
        for (auto& quad : mesh.quads) {
            // Characters count from 0, so in "HHH" only number 2 is raised.
            const float up = quad.character == info.CharacterCount() - 1 ? 20.0f : 0.0f;
            for (Engine::Vector2* corner : {&quad.topLeft, &quad.topRight, &quad.bottomRight, &quad.bottomLeft})
                *corner = {corner->x + 100, corner->y + up};
        }
    });
    TestSupport::StepFrames(1);
    const SDL_Rect moved = TestSupport::InkBounds(renderer->LastFrame(), {255, 255, 255, 255});
    EXPECT_EQ(moved.x, plain.x + 100);
    // Pixel rows run downwards while canvas y runs up, so the raise takes 20 off the top edge. The
    // other two glyphs stay at their height, so the bounds also grow by 20.
    EXPECT_EQ(moved.y, plain.y - 20);
    EXPECT_EQ(moved.h, plain.h + 20);
    EXPECT_EQ(renderer->Glyphs().Rasterisations(), 1u);
    // Taken out while the renderer it was given still exists.
    Engine::DrawPipeline::Uninstall();

    const auto width = Engine::LayoutUtility::GetSizes(*label->GetRectTransform(), 0).preferred;
    EXPECT_NEAR(width, text->GetTextInfo().characters[2].topRight.x - text->GetTextInfo().characters[0].origin.x, 4);
}

} // namespace
