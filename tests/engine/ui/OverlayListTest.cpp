#include "engine/ui/OverlayList.h"

#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// Under a canvas fitted to the default 540 x 960 viewport: one canvas unit is one pixel.
GameObject* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    object->SetParent(parent, false);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    object->AddComponent<Engine::Image>();
    return object;
}

GameObject* CanvasRoot() {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    root->AddComponent<Engine::Canvas>();
    return root;
}

std::vector<std::string> NamesHitAt(Vector2 screen) {
    std::vector<Engine::Ref<Engine::Graphic>> hits;
    Engine::OverlayList::Raycast(screen, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit->GetGameObject()->Name());
    return names;
}

TEST(OverlayList, TheRaycastIsTheDrawListWalkedBackwards) {
    GameObject* canvas = CanvasRoot();
    GameObject* back = Box(canvas, "Back", {100, 100}, {200, 200});
    Box(back, "Child", {50, 50}, {100, 100}); // bottom-left quarter of Back
    Box(canvas, "Front", {150, 150}, {100, 100});
    Box(canvas, "Hidden", {100, 100}, {200, 200})->SetActive(false);
    Box(nullptr, "NoCanvas", {100, 100}, {200, 200});
    Engine::LayoutPhase::Run();

    std::vector<std::string> drawn;
    for (const auto& item : Engine::OverlayList::Items()) drawn.push_back(item.graphic->GetGameObject()->Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Child", "Front"}));
    EXPECT_EQ(NamesHitAt({60, 60}), (std::vector<std::string>{"Child", "Back"}));
    EXPECT_EQ(NamesHitAt({150, 150}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(NamesHitAt({300, 300}), std::vector<std::string>{});
}

TEST(OverlayList, MasksClipTheRaycastGroupsMultiplyAlphaAndTurnedRectanglesAreHitWhereDrawn) {
    GameObject* canvas = CanvasRoot();
    GameObject* mask = Box(canvas, "Mask", {100, 100}, {200, 200});
    mask->AddComponent<Engine::RectMask2D>();
    mask->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    GameObject* wide = Box(mask, "Wide", {200, 100}, {400, 100});
    wide->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    // 200 x 20 turned a quarter about its centre at (400, 500): 20 wide, 200 tall.
    Box(canvas, "Bar", {400, 500}, {200, 20})->GetTransform().SetLocalEulerAngles({0, 0, 90});
    Engine::LayoutPhase::Run();

    const auto items = Engine::OverlayList::Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_TRUE(items[1].clipped);
    EXPECT_FALSE(items[2].clipped);
    EXPECT_EQ(NamesHitAt({150, 100}), (std::vector<std::string>{"Wide", "Mask"}));
    EXPECT_EQ(NamesHitAt({300, 100}), std::vector<std::string>{}) << "outside the mask";
    EXPECT_EQ(NamesHitAt({405, 590}), std::vector<std::string>{"Bar"});
    EXPECT_EQ(NamesHitAt({490, 505}), std::vector<std::string>{}) << "where the unturned bar would be";
}

TEST(OverlayList, ANestedCanvasThatOverridesSortingDrawsAndIsHitInItsOwnTurn) {
    GameObject* lower = CanvasRoot();
    GameObject* mask = Box(lower, "Mask", {100, 100}, {100, 100});
    mask->AddComponent<Engine::RectMask2D>();
    mask->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    GameObject* popup = Box(mask, "Popup", {50, 50}, {300, 300}); // reaches past the mask
    auto* nested = popup->AddComponent<Engine::Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 2;
    Box(popup, "InPopup", {150, 150}, {40, 40});
    GameObject* inlined = Box(lower, "Inline", {100, 100}, {20, 20});
    inlined->AddComponent<Engine::Canvas>()->sortingOrder = 5; // no override: part of its parent
    GameObject* upper = CanvasRoot();
    upper->GetComponent<Engine::Canvas>()->sortingOrder = 1;
    Box(upper, "Upper", {100, 100}, {400, 400});
    Engine::LayoutPhase::Run();

    std::vector<std::string> drawn;
    for (const auto& item : Engine::OverlayList::Items()) drawn.push_back(item.graphic->GetGameObject()->Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Mask", "Inline", "Upper", "Popup", "InPopup"}));
    EXPECT_EQ(NamesHitAt({100, 100}), (std::vector<std::string>{"InPopup", "Popup", "Upper", "Inline", "Mask"}));
    EXPECT_EQ(NamesHitAt({190, 190}), (std::vector<std::string>{"Popup", "Upper"})) << "no mask reaches into it";
    EXPECT_FLOAT_EQ(Engine::OverlayList::Items().back().alpha, 0.5f) << "groups above still fade it";
    ASSERT_EQ(Engine::OverlayList::Canvases().size(), 3u);
    EXPECT_TRUE(Engine::OverlayList::Canvases()[2].canvas.Refers(nested));
    EXPECT_TRUE(Engine::OverlayList::Canvases()[2].outermost.Refers(lower->GetComponent<Engine::Canvas>()));
}

TEST(OverlayList, ADestroyedGraphicIsNotHit) {
    GameObject* canvas = CanvasRoot();
    GameObject* box = Box(canvas, "Box", {100, 100}, {200, 200});
    Engine::LayoutPhase::Run();
    Engine::Object::DestroyImmediate(box);
    EXPECT_EQ(NamesHitAt({100, 100}), std::vector<std::string>{});
}

} // namespace
