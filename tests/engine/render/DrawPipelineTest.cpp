#include "engine/render/DrawPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/OverlayList.h"
#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"

#include <SDL_image.h>
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using TestSupport::Pixel;
using TestSupport::PixelAt;

const std::string DataDir = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/";

using TestSupport::UiObject;

// Anchors at (0, 0) and (1, 1) with no offset and no extra size make the rectangle equal to its
// parent's.
GameObject* Stretched(GameObject* parent, const std::string& name) {
    return UiObject(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Engine::Image* AddImage(GameObject* object, Color color, Engine::Ref<Engine::Sprite> sprite = nullptr) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

// Graphics are drawn only below a Canvas, so the UI tests hang theirs under this root.
GameObject* CanvasRoot() {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    root->AddComponent<Engine::Canvas>();
    return root;
}

// Keeping the frame is switched on before the step, so that LastFrame has something to return.
// Black is the clear colour, so {0, 0, 0, 255} in the checks means that nothing was drawn there.
// The surface belongs to the renderer and must not be used after it is gone.
const SDL_Surface* DrawOneFrame(Engine::Renderer& renderer) {
    renderer.SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(renderer, Color::Black());
    TestSupport::StepFrames(1);
    return renderer.LastFrame();
}

// Counts its drawings instead of drawing.
struct CountedGraphic : Engine::Graphic {
    // Mutable because Draw is const.
    mutable int draws = 0;
    void Draw(Engine::Renderer&, const Engine::OverlayItem&) const override { ++draws; }
};

// A graphic whose colour comes to alpha 0 (its own, or a group's fade) would change no
// pixel, so it is not drawn; it still takes the pointer.
TEST(DrawPipeline, AGraphicWhoseAlphaComesToZeroIsNotDrawnButStillHit) {
    GameObject* canvas = CanvasRoot();
    auto* seen = Stretched(canvas, "Seen")->AddComponent<CountedGraphic>();
    auto* clear = Stretched(canvas, "Clear")->AddComponent<CountedGraphic>();
    clear->SetColor(Color(1, 1, 1, 0));
    auto* faint = Stretched(canvas, "Faint")->AddComponent<CountedGraphic>();
    // As a float this is above 0, so comparing the raw alpha with 0 would miss it: 0.4 / 255
    // scaled to bytes is 0.4, which rounds to 0.
    faint->SetColor(Color(1, 1, 1, 0.4f / 255)); // rounds to alpha 0
    GameObject* faded = Stretched(canvas, "Faded");
    // The graphic below keeps its own colour; only the fade of its parent brings it to 0.
    faded->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* inFaded = Stretched(faded, "InFaded")->AddComponent<CountedGraphic>();
    auto renderer = Engine::Renderer::CreateHeadless(54, 96);
    DrawOneFrame(*renderer);
    EXPECT_EQ(seen->draws, 1);
    EXPECT_EQ(clear->draws + faint->draws + inFaded->draws, 0);
    std::vector<Engine::Ref<Engine::Graphic>> hits;
    // The middle of the 54 x 96 frame lies inside all four stretched graphics, so the three that
    // were not drawn must be among the 4 hits.
    Engine::OverlayList::Raycast({27, 48}, hits);
    EXPECT_EQ(hits.size(), 4u);
    Engine::DrawPipeline::Uninstall();
}

TEST(DrawPipeline, DrawsActiveGraphicsUnderACanvasInHierarchyOrder) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    GameObject* canvas = CanvasRoot();
    GameObject* back = Stretched(canvas, "Back");
    AddImage(back, red);
    // 200 canvas units square, centred 100 units in from the bottom-left corner.
    GameObject* inner = UiObject(back, "Inner", {0, 0}, {0, 0}, {100, 100}, {200, 200});
    AddImage(inner, blue);
    // Green marks what must not show, for three reasons: an inactive object, a disabled component
    // and no canvas above. The disabled one covers the whole canvas and comes after the others, so
    // it would hide everything if it were drawn.
    GameObject* hidden = Stretched(inner, "Hidden");
    AddImage(hidden, green);
    hidden->SetActive(false);
    AddImage(Stretched(canvas, "Disabled"), green)->SetEnabled(false);
    AddImage(Stretched(nullptr, "OutsideAnyCanvas"), green);

    auto renderer = Engine::Renderer::CreateHeadless(54, 96); // a tenth of the reference resolution
    const SDL_Surface* frame = DrawOneFrame(*renderer);
    ASSERT_NE(frame, nullptr);
    // Inner spans 0 to 200 units, so 20 pixels each way from the bottom-left corner. Pixel rows
    // count from the top, which puts it at x 0 to 19 and y 76 to 95. The points 19 and 20 across,
    // and 76 and 75 down, pin both edges to the pixel.
    for (auto [x, y, expected] : {std::tuple{5, 90, Pixel{0, 0, 255, 255}}, {19, 76, Pixel{0, 0, 255, 255}},
                                  {20, 76, Pixel{255, 0, 0, 255}}, {19, 75, Pixel{255, 0, 0, 255}},
                                  {50, 5, Pixel{255, 0, 0, 255}}})
        EXPECT_EQ(PixelAt(frame, x, y), expected) << "at " << x << ", " << y;
}

TEST(DrawPipeline, ADisabledCanvasDrawsNothing) {
    GameObject* canvas = CanvasRoot();
    AddImage(Stretched(canvas, "Back"), Color(1, 0, 0));
    canvas->GetComponent<Engine::Canvas>()->SetEnabled(false);
    auto renderer = Engine::Renderer::CreateHeadless(54, 96);
    // A width of 0 means that no pixel differs from the black background.
    EXPECT_EQ(TestSupport::InkBounds(DrawOneFrame(*renderer), Pixel{0, 0, 0, 255}).w, 0);
}

// A title text over a sprite on a coloured panel, drawn at the reference resolution.
// The software renderer and the pinned font and image libraries give the same pixels on
// every run, so the frame must match the reference exactly. After a deliberate change in
// drawing, run with SKYRONDEL_UPDATE_REFERENCE_IMAGES=1 to rewrite the reference, and
// look at it before committing.
TEST(DrawPipeline, ScreenshotOfImageAndTextMatchesTheReference) {
    GameObject* canvas = CanvasRoot();
    AddImage(Stretched(canvas, "Panel"), Color(0.1f, 0.12f, 0.2f));
    // Stays in scope until the frame is drawn, since the image is handed only the raw pointer.
    auto badge = std::make_shared<Engine::Sprite>(DataDir + "halves.svg");
    AddImage(UiObject(canvas, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {240, 240}), Color(1, 1, 1, 0.9f),
             badge.get());
    auto* title = UiObject(canvas, "Title", {0, 1}, {1, 1}, {0, -120}, {-40, 120})->AddComponent<Engine::Text>();
    title->SetText("Skyrondel\nfirst frame");
    title->SetFontSize(44);
    title->SetColor(Color(1, 0.85f, 0.3f));
    title->SetAlignment(Engine::TextAnchor::MiddleCenter);

    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    const SDL_Surface* frame = DrawOneFrame(*renderer);
    ASSERT_NE(frame, nullptr);
    const std::string reference = DataDir + "canvas-image-and-text.png";
    // Ends as skipped, not passed, so a run that merely rewrote the picture cannot be mistaken for
    // one that compared it.
    if (std::getenv("SKYRONDEL_UPDATE_REFERENCE_IMAGES")) {
        ASSERT_TRUE(renderer->SaveLastFrame(reference));
        GTEST_SKIP() << "rewrote " << reference;
    }
    // This surface is owned by the test and freed below; the frame belongs to the renderer and is
    // not.
    SDL_Surface* expected = IMG_Load(reference.c_str());
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    EXPECT_EQ(TestSupport::FirstDifference(frame, expected, 0), std::nullopt);
    SDL_FreeSurface(expected);
}

// Drawn pieces note their turn in the journal.
struct Journal {
    std::vector<std::string> entries;
};

struct NotedWorld : Engine::WorldRenderer {
    Journal* journal = nullptr;
    void DrawWorld(Engine::Renderer&, const Engine::WorldView& view) const override {
        // The camera's x tells the passes apart: tieA drawn for the camera at x 1 is noted as
        // "tieA@1".
        journal->entries.push_back(GetGameObject()->Name() + "@" + std::to_string(static_cast<int>(view.camera.position.x)));
    }
};

struct NotedGraphic : Engine::Graphic {
    Journal* journal = nullptr;
    void Draw(Engine::Renderer&, const Engine::OverlayItem&) const override {
        // An overlay graphic gets no camera, so its entry is the bare name.
        journal->entries.push_back(GetGameObject()->Name());
    }
};

TEST(DrawPipeline, EachCameraDrawsTheWorldBySortingLayerThenOrderThenHierarchyAndTheOverlayComesLast) {
    Journal journal;
    // Created out of draw order. "late" has order 0, below the 5 of the ties, yet is drawn after
    // them because the layer is compared first. tieA and tieB are equal in both, so their place in
    // the hierarchy decides.
    for (auto [name, layer, order] : {std::tuple{"late", 1, 0}, {"first", 0, -1}, {"tieA", 0, 5}, {"tieB", 0, 5}}) {
        auto* drawn = GameObject::Create(name)->AddComponent<NotedWorld>();
        drawn->journal = &journal;
        drawn->sortingLayer = layer;
        drawn->sortingOrder = order;
    }
    auto* off = GameObject::Create("off")->AddComponent<NotedWorld>();
    off->journal = &journal;
    off->SetEnabled(false);
    // After the loop this is the camera at x 2, which the camera-space canvas below is tied to.
    Engine::Camera* second = nullptr;
    for (float x : {1.0f, 2.0f}) {
        second = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        second->GetTransform().SetPosition({x, 0, 0});
    }
    Stretched(CanvasRoot(), "ui")->AddComponent<NotedGraphic>()->journal = &journal;
    // A camera-space canvas sorts among the second camera's renderers.
    GameObject* inWorld = CanvasRoot();
    auto* canvas = inWorld->GetComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = second;
    // Equal to the order of tieA and tieB, and created after them, so "world-ui" is expected right
    // behind them and before "late" in the higher layer. It appears once, in the second camera's
    // pass only.
    canvas->sortingOrder = 5;
    Stretched(inWorld, "world-ui")->AddComponent<NotedGraphic>()->journal = &journal;

    auto renderer = Engine::Renderer::CreateHeadless(54, 96);
    DrawOneFrame(*renderer);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"first@1", "tieA@1", "tieB@1", "late@1", "first@2", "tieA@2",
                                                         "tieB@2", "world-ui", "late@2", "ui"}));
}

// Batches with the next in draw order when both are of the same group.
struct BatchedWorld : NotedWorld {
    char group = 'x';
    // The cast gives null for a renderer of another kind, so a plain NotedWorld ends a run just as
    // a different group does.
    bool BatchesWith(const Engine::WorldRenderer& next) const override {
        const auto* other = dynamic_cast<const BatchedWorld*>(&next);
        return other && other->group == group;
    }
    // Notes one entry for the whole run, its names joined by "+" and without a camera part, so a
    // batch is easy to tell from a single DrawWorld call.
    void DrawBatch(Engine::Renderer&, const Engine::WorldView&, std::span<const Engine::WorldRenderer* const> run) const override {
        std::string names;
        for (const Engine::WorldRenderer* member : run) names += (names.empty() ? "" : "+") + member->GetGameObject()->Name();
        journal->entries.push_back(names);
    }
};

TEST(DrawPipeline, NeighboursInDrawOrderThatBatchAreDrawnAsOneRun) {
    Journal journal;
    int order = 0;
    // Each call takes the next sorting order, so the sequence of add calls is the draw order. It
    // returns the component with its own type, which lets the caller set the group.
    auto add = [&](auto* drawn) {
        drawn->journal = &journal;
        drawn->sortingOrder = order++;
        return drawn;
    };
    // Created out of draw order, so runs follow the sorting, not the hierarchy.
    GameObject* late = GameObject::Create("a4");
    add(GameObject::Create("a1")->AddComponent<BatchedWorld>());
    add(GameObject::Create("a2")->AddComponent<BatchedWorld>());
    add(GameObject::Create("plain")->AddComponent<NotedWorld>());
    add(GameObject::Create("a3")->AddComponent<BatchedWorld>());
    add(GameObject::Create("b")->AddComponent<BatchedWorld>())->group = 'y';
    // First in the hierarchy but last to be added, so it must be drawn last.
    add(late->AddComponent<BatchedWorld>());
    GameObject::Create("Camera")->AddComponent<Engine::Camera>();

    auto renderer = Engine::Renderer::CreateHeadless(54, 96);
    DrawOneFrame(*renderer);
    // "plain" parts a2 from a3, and b's other group parts a3 from a4, so a3 and a4 stay separate
    // although their group is the same. Runs of one go through DrawWorld, hence the "@0".
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a1+a2", "plain@0", "a3@0", "b@0", "a4@0"}));
}

TEST(DrawPipeline, MasksClipAndTurnedRectanglesDrawTurned) {
    GameObject* canvas = CanvasRoot();
    // A mask over the left half; the red image under it reaches across the whole width.
    GameObject* mask = UiObject(canvas, "Mask", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    mask->AddComponent<Engine::RectMask2D>();
    // The anchor of 2 makes it twice as wide as the mask, 2 x 270 = 540 units, so without clipping
    // it would reach the sample at x 30.
    AddImage(UiObject(mask, "Wide", {0, 0}, {2, 1}, {0, 0}, {0, 0}), Color(1, 0, 0));
    // A 400 x 100 bar in the middle of the 540 x 960 canvas, turned a quarter.
    GameObject* bar = UiObject(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {135, 0}, {400, 100});
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    AddImage(bar, Color(0, 0, 1));

    auto renderer = Engine::Renderer::CreateHeadless(54, 96);
    const SDL_Surface* frame = DrawOneFrame(*renderer);
    EXPECT_EQ(PixelAt(frame, 10, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 30, 5), (Pixel{0, 0, 0, 255})) << "clipped by the mask";
    // The bar, centred at x 40.5 in pixels, stands 10 wide and 40 tall.
    EXPECT_EQ(PixelAt(frame, 40, 30), (Pixel{0, 0, 255, 255}));
    // The turned bar spans about x 35 to 45 and y 28 to 68. Lying flat it would reach only y 43 to
    // 53, so this point and the one above prove the turn. The next point, at x 34, would be inside
    // the flat bar and must be black.
    EXPECT_EQ(PixelAt(frame, 40, 66), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(frame, 34, 48), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 40, 24), (Pixel{0, 0, 0, 255}));
}

} // namespace
