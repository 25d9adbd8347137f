/*
 * Checks the list of UI graphics that is both drawn and searched for pointer hits: its order,
 * clipping, alpha and canvas ranges. The first four tests build a small tree of boxes, run the
 * layout phase and then read the items or raycast a screen point; the phase has to come first,
 * since the reads see the lists it leaves. Items are expected in draw order, hits with the topmost
 * first. The last test steps whole frames through a series of changes and compares the kept lists
 * with rebuilt ones.
 */
#include "engine/ui/OverlayList.h"

#include "engine/render/Viewport.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// Under a canvas fitted to the default 540 x 960 viewport: one canvas unit is one pixel.
GameObject* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    // A null parent leaves the box with no canvas above it, which is how the first test makes a
    // graphic that must stay out of the list.
    object->SetParent(parent, false);
    auto* rect = object->GetRectTransform();
    // Both anchors sit on the parent's bottom-left corner, so the centre is measured from there
    // and the size delta is the whole size: {50, 50} with {100, 100} covers 0 to 100 of the parent
    // both ways.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    // The image is the graphic that earns the box its entry. A canvas root has none, so its name
    // is not among those drawn or hit.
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
    // Back covers 0 to 200 both ways, Child 0 to 100 and Front 100 to 200. Hidden and NoCanvas
    // cover the same square as Back, so either would show up in the names below if it were let in.
    GameObject* back = Box(canvas, "Back", {100, 100}, {200, 200});
    Box(back, "Child", {50, 50}, {100, 100}); // bottom-left quarter of Back
    Box(canvas, "Front", {150, 150}, {100, 100});
    Box(canvas, "Hidden", {100, 100}, {200, 200})->SetActive(false);
    Box(nullptr, "NoCanvas", {100, 100}, {200, 200});
    Engine::LayoutPhase::Run();

    std::vector<std::string> drawn;
    for (const auto& item : Engine::OverlayList::Items()) drawn.push_back(item.graphic->GetGameObject()->Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Child", "Front"}));
    // The point (60, 60) lies in Child and Back but short of Front, which starts at 100; (150,
    // 150) lies in Front and Back but past Child. A child is drawn after its parent, so it is hit
    // before it.
    EXPECT_EQ(NamesHitAt({60, 60}), (std::vector<std::string>{"Child", "Back"}));
    EXPECT_EQ(NamesHitAt({150, 150}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(NamesHitAt({300, 300}), std::vector<std::string>{});
}

TEST(OverlayList, MasksClipTheRaycastGroupsMultiplyAlphaAndTurnedRectanglesAreHitWhereDrawn) {
    GameObject* canvas = CanvasRoot();
    GameObject* mask = Box(canvas, "Mask", {100, 100}, {200, 200});
    mask->AddComponent<Engine::RectMask2D>();
    mask->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    // Measured from the mask's corner at the origin, Wide runs from 0 to 400 across and 50 to 150
    // up, so its right half lies outside the mask, which ends at 200.
    GameObject* wide = Box(mask, "Wide", {200, 100}, {400, 100});
    wide->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    // 200 x 20 turned a quarter about its centre at (400, 500): 20 wide, 200 tall.
    Box(canvas, "Bar", {400, 500}, {200, 20})->GetTransform().SetLocalEulerAngles({0, 0, 90});
    Engine::LayoutPhase::Run();

    const auto items = Engine::OverlayList::Items();
    // An assertion rather than an expectation, because the lines below index up to item 2. The
    // order is Mask, Wide, Bar.
    ASSERT_EQ(items.size(), 3u);
    // Wide's own group and the one on Mask multiply: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_TRUE(items[1].clipped);
    EXPECT_FALSE(items[2].clipped);
    EXPECT_EQ(NamesHitAt({150, 100}), (std::vector<std::string>{"Wide", "Mask"}));
    EXPECT_EQ(NamesHitAt({300, 100}), std::vector<std::string>{}) << "outside the mask";
    // The turned bar covers 390 to 410 across and 400 to 600 up, so a point 5 right of and 90
    // above its centre hits. Unturned it would cover 300 to 500 across and 490 to 510 up, which is
    // where the next point lies.
    EXPECT_EQ(NamesHitAt({405, 590}), std::vector<std::string>{"Bar"});
    EXPECT_EQ(NamesHitAt({490, 505}), std::vector<std::string>{}) << "where the unturned bar would be";
}

TEST(OverlayList, ANestedCanvasThatOverridesSortingDrawsAndIsHitInItsOwnTurn) {
    GameObject* lower = CanvasRoot();
    // The boxes are all centred on (100, 100), so one raycast there meets all five. Mask covers 50
    // to 150 and Popup -50 to 250, its centre being {50, 50} from the mask's corner.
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
    // Inline keeps its place after Mask although its canvas carries order 5, because without the
    // override that number is not used. Popup leaves its parent's turn and comes after Upper, 2
    // being above 1.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Mask", "Inline", "Upper", "Popup", "InPopup"}));
    EXPECT_EQ(NamesHitAt({100, 100}), (std::vector<std::string>{"InPopup", "Popup", "Upper", "Inline", "Mask"}));
    // At 190 the point is past the mask's edge at 150 but inside Popup, so the hit proves that the
    // clip stops at a canvas that sorts for itself.
    EXPECT_EQ(NamesHitAt({190, 190}), (std::vector<std::string>{"Popup", "Upper"})) << "no mask reaches into it";
    EXPECT_FLOAT_EQ(Engine::OverlayList::Items().back().alpha, 0.5f) << "groups above still fade it";
    // Inline's canvas gets no range of its own, which leaves the lower, upper and nested ones, in
    // the order they are drawn.
    ASSERT_EQ(Engine::OverlayList::Canvases().size(), 3u);
    EXPECT_TRUE(Engine::OverlayList::Canvases()[2].canvas.Refers(nested));
    EXPECT_TRUE(Engine::OverlayList::Canvases()[2].outermost.Refers(lower->GetComponent<Engine::Canvas>()));
}

TEST(OverlayList, ADestroyedGraphicIsNotHit) {
    GameObject* canvas = CanvasRoot();
    GameObject* box = Box(canvas, "Box", {100, 100}, {200, 200});
    Engine::LayoutPhase::Run();
    // Destroyed after the layout run and with no second one, so the raycast works from lists made
    // while the box was alive.
    Engine::Object::DestroyImmediate(box);
    EXPECT_EQ(NamesHitAt({100, 100}), std::vector<std::string>{});
}

// Every field of the lists, so that two lists compare equal only when they are the same.
std::string Describe(std::span<const Engine::OverlayItem> items, std::span<const Engine::OverlayList::CanvasRange> ranges) {
    std::ostringstream text;
    for (const auto& item : items) {
        // The item does not keep its graphic alive, so a destroyed one is written as gone instead
        // of being followed.
        const Engine::Graphic* graphic = item.graphic.Get();
        text << (graphic ? graphic->GetGameObject()->Name() : "(gone)") << " " << item.rect.x << "," << item.rect.y << " "
             << item.rect.width << "x" << item.rect.height << " pivot " << item.pivot.x << "," << item.pivot.y << " angle "
             << item.angle << " alpha " << item.alpha << " scale " << item.scaleFactor << " blocks " << item.blocksRaycasts;
        // The clip rectangle counts only when the item is clipped; otherwise it is left out of the
        // comparison.
        if (item.clipped) text << " clip " << item.clip.x << "," << item.clip.y << " " << item.clip.width << "x" << item.clip.height;
        text << "\n";
    }
    for (const auto& range : ranges)
        text << "canvas " << (range.canvas ? range.canvas->GetGameObject()->Name() : "(gone)") << " in "
             << (range.outermost ? range.outermost->GetGameObject()->Name() : "(gone)") << " [" << range.begin << ", "
             << range.end << ")\n";
    return text.str();
}

// The kept lists must be those a fresh walk gives: after each change the frame's lists are
// compared with a rebuild from scratch. Changes that shape the lists and changes that only
// move or fade them alternate, so a mark left out, or a walk made when none is needed and
// done wrong, shows at the step that caused it.
TEST(OverlayList, TheKeptListsAreThoseAFreshWalkGivesAfterEveryKindOfChange) {
    GameObject* lower = CanvasRoot();
    lower->SetName("Lower");
    GameObject* upper = CanvasRoot();
    upper->SetName("Upper");
    upper->GetComponent<Engine::Canvas>()->sortingOrder = 1;
    GameObject* panel = Box(lower, "Panel", {200, 200}, {300, 300});
    panel->AddComponent<Engine::RectMask2D>();
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    GameObject* a = Box(panel, "A", {50, 50}, {100, 100});
    GameObject* b = Box(panel, "B", {250, 250}, {100, 100});
    GameObject* popup = Box(panel, "Popup", {100, 100}, {50, 50});
    // Starts without the override, so Popup is first drawn as part of Lower and the later change
    // has to split it off.
    auto* nested = popup->AddComponent<Engine::Canvas>();
    GameObject* inPopup = Box(popup, "InPopup", {10, 10}, {20, 20});
    GameObject* top = Box(upper, "Top", {400, 400}, {100, 100});
    GameObject* plain = GameObject::Create("Plain"); // no canvas, no rectangle
    // One frame before the first change, so that there are lists to keep when the changes begin.
    Engine::Runtime::Step(1.0f / 60);

    // The changes add up: each one starts from the state the last one left, so their order
    // matters. The text has to be added to Top before it can be destroyed, and Upper goes last
    // because earlier entries still use it and what has moved under it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a rectangle moved", [&] { a->GetRectTransform()->SetAnchoredPosition({60, 70}); }},
        {"a group faded", [&] { group->SetAlpha(0.25f); }},
        {"a turn", [&] { b->GetTransform().SetLocalEulerAngles({0, 0, 30}); }},
        {"a nested canvas overrides sorting", [&] { nested->overrideSorting = true; }},
        {"its sorting order changes", [&] { nested->sortingOrder = 2; }},
        {"an outer canvas's sorting order changes", [&] { upper->GetComponent<Engine::Canvas>()->sortingOrder = -1; }},
        {"siblings re-ordered", [&] { b->SetSiblingIndex(0); }},
        {"an object re-parented", [&] { a->SetParent(upper, false); }},
        {"an object made", [&] { Box(inPopup, "Made", {5, 5}, {5, 5}); }},
        {"an object deactivated", [&] { b->SetActive(false); }},
        {"an object activated", [&] { b->SetActive(true); }},
        {"a graphic disabled", [&] { top->GetComponent<Engine::Image>()->SetEnabled(false); }},
        {"a second graphic added", [&] { top->AddComponent<Engine::Text>(); }},
        {"a group disabled", [&] { group->SetEnabled(false); }},
        {"a mask removed", [&] { Engine::Object::DestroyImmediate(panel->GetComponent<Engine::RectMask2D>()); }},
        {"a mask added lower down", [&] { popup->AddComponent<Engine::RectMask2D>(); }},
        {"a canvas added to a plain box", [&] { b->AddComponent<Engine::Canvas>()->overrideSorting = true; }},
        {"an object with no canvas re-parented under one", [&] { plain->SetParent(top, false); }},
        {"a graphic destroyed at the frame's end", [&] { Engine::Object::Destroy(top->GetComponent<Engine::Text>()); }},
        {"an object destroyed at the frame's end", [&] { Engine::Object::Destroy(inPopup); }},
        {"a canvas disabled", [&] { nested->SetEnabled(false); }},
        {"an outer canvas destroyed at once", [&] { Engine::Object::DestroyImmediate(upper); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Destroys put off to the frame's end take effect within this step, so the layout run that
        // follows is the one that has to notice them.
        Engine::Runtime::Step(1.0f / 60);
        // What a frame's layout phase keeps, then what a walk from scratch gives.
        Engine::LayoutPhase::Run();
        // Turned into text before the rebuild, which writes the same lists again.
        const std::string kept = Describe(Engine::OverlayList::Items(), Engine::OverlayList::Canvases());
        Engine::OverlayList::Rebuild();
        EXPECT_EQ(kept, Describe(Engine::OverlayList::Items(), Engine::OverlayList::Canvases()));
    }
}

} // namespace
