// A screen of 200 UI elements laid out and drawn to the software surface each frame: 40
// panels, each with an image (20 of them SVG sprites) and a rich text, and a masked scroll
// view whose laid-out, size-fitted column holds 40 tiles with a text each. Aim: under 4 ms per frame, and nothing rasterised again
// between frames (glyph_rasterisations and texture_loads per frame: 0).
#include "engine/base/StaticReset.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// Places an element by plain coordinates. With both anchors on the parent's lower left corner, the
// position is measured from there and the size does not depend on the parent's size.
GameObject* Box(GameObject* parent, Vector2 centre, Vector2 size) {
    auto* object = GameObject::Create("Element", GameObject::TransformKind::Rect);
    object->SetParent(parent, false);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return object;
}

void UiScreenOfTwoHundredElements(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    auto* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Engine::Canvas>();
    // The images below get a raw pointer to this one sprite, so it has to stay alive for as long
    // as frames are drawn.
    const auto svg = std::make_shared<Engine::Sprite>(std::string(SKYRONDEL_ASSETS_DIR) + "/Skins/Skin/skin_leaf.svg");

    for (int i = 0; i < 40; ++i) {
        // A grid of 8 columns and 5 rows with a pitch of 60, which leaves gaps of 4 between panels
        // of 56. Panel 9 is in column 1, row 1, centred on (90, 90); the last, 39, is centred on
        // (450, 270).
        GameObject* panel = Box(canvas, {30.0f + 60 * static_cast<float>(i % 8), 30.0f + 60 * static_cast<float>(i / 8)}, {56, 56});
        panel->AddComponent<Engine::Image>()->SetColor({0.2f, 0.2f, 0.3f});
        auto* image = Box(panel, {28, 28}, {40, 40})->AddComponent<Engine::Image>();
        if (i < 20) image->SetSprite(svg.get());
        auto* label = Box(panel, {28, 10}, {56, 20})->AddComponent<Engine::Text>();
        // Two styled runs in one label, so bold and coloured glyphs are both drawn.
        label->SetText("<b>" + std::to_string(i) + "</b> <color=#FFCC00>x2</color>");
        label->SetFontSize(12);
    }
    // Spans 70 to 470 across and 500 to 900 up, clear of the panels, which end at 298.
    GameObject* view = Box(canvas, {270, 700}, {400, 400});
    view->AddComponent<Engine::RectMask2D>();
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    GameObject* content = Box(view, {}, {400, 0});
    // Replaces the corner anchors from Box: the column is tied to the view's top edge over its
    // full width and, with its pivot at the top, grows downwards.
    content->GetRectTransform()->SetAnchorMin({0, 1});
    content->GetRectTransform()->SetAnchorMax({1, 1});
    content->GetRectTransform()->SetPivot({0.5f, 1});
    // Between stretched anchors the size delta is added to the parent's size. The width of 400
    // given to Box would make the column 800 wide; zero makes it as wide as the view.
    content->GetRectTransform()->SetSizeDelta({0, 0});
    content->AddComponent<Engine::VerticalLayoutGroup>()->spacing = 4;
    // The column's height comes from its tiles: 40 preferred heights of 36 and 39 gaps of 4 are
    // 1,596, far more than the view's 400, so many tiles lie outside the mask.
    content->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content->GetRectTransform();
    for (int i = 0; i < 40; ++i) {
        GameObject* tile = Box(content, {}, {100, 100});
        tile->AddComponent<Engine::Image>()->SetColor({0.3f, 0.5f, 0.8f});
        tile->AddComponent<Engine::LayoutElement>()->preferredHeight = 36;
        // A centre of 18 is half the preferred tile height of 36, not half of the 100 given to
        // Box.
        auto* text = Box(tile, {60, 18}, {120, 30})->AddComponent<Engine::Text>();
        text->SetText("Tile " + std::to_string(i));
        text->SetFontSize(18);
    }
    // Whole frames, drawing included, so that glyphs and textures are in their caches before the
    // counts below are read.
    for (int warm = 0; warm < 3; ++warm) {
        Engine::LayoutPhase::Run();
        Engine::DrawPipeline::DrawFrame();
    }
    // Both counts run on from the warm-up, so only their growth during the loop is reported.
    const auto glyphsBefore = renderer->Glyphs().Rasterisations();
    const auto loadsBefore = renderer->Textures().Loads();
    for (auto _ : state) {
        Engine::LayoutPhase::Run();
        Engine::DrawPipeline::DrawFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["glyph_rasterisations_per_frame"] =
        static_cast<double>(renderer->Glyphs().Rasterisations() - glyphsBefore) / frames;
    state.counters["texture_loads_per_frame"] = static_cast<double>(renderer->Textures().Loads() - loadsBefore) / frames;
    // Written by hand: 40 panels of 3 elements and 40 tiles of 2. The view and its column are not
    // counted; change this along with the loops.
    state.counters["elements"] = 200;
    Engine::DrawPipeline::Uninstall();
    Engine::StaticReset::ResetAll();
}

} // namespace

BENCHMARK(UiScreenOfTwoHundredElements)->Unit(benchmark::kMillisecond);
