/*
 * Checks the per-frame layout phase: it fits canvases to the viewport, and it delivers rectangle
 * size changes as callbacks. A size change marks the rectangle and the phase calls back later, in
 * rounds, since a callback may itself resize further rectangles. The number of rounds in one phase
 * is limited.
 */
#include "engine/ui/LayoutPhase.h"

#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Vector2;

// Counts the callbacks and then runs an optional action, through which a test resizes or destroys
// objects in the middle of the phase.
struct Resized : Engine::Behaviour {
    int changes = 0;
    std::function<void()> onChange;
    void OnRectTransformDimensionsChange() override {
        ++changes;
        if (onChange) onChange();
    }
};

TEST(LayoutPhase, FitsCanvasesToTheViewportWithoutARenderer) {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    // The second size is twice the first, 1080 / 540, which is where the expected scale of 2 comes
    // from. No FitToScreen call is made here; the stepped frame does the fit.
    Engine::Viewport::Current().SetSizes({540, 960}, {1080, 1920});
    TestSupport::StepFrames(1);
    EXPECT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(root->GetRectTransform()->GetRect().Size(), Vector2(540, 960));
}

TEST(LayoutPhase, SizeChangesCallBackOncePerRectangleInTheLayoutPhaseIncludingChangesMadeThere) {
    GameObject* parent = GameObject::Create("Parent", GameObject::TransformKind::Rect);
    GameObject* child = GameObject::Create("Child", GameObject::TransformKind::Rect);
    GameObject* doomed = GameObject::Create("Doomed", GameObject::TransformKind::Rect);
    child->SetParent(parent);
    auto* onParent = parent->AddComponent<Resized>();
    auto* onChild = child->AddComponent<Resized>();
    doomed->AddComponent<Resized>()->onChange = [] { ADD_FAILURE() << "destroyed before its turn"; };
    Engine::LayoutPhase::Run();
    // The run before this delivers whatever building the objects left marked, so the counts below
    // belong to the test's own changes.
    onParent->changes = onChild->changes = 0;
    // The parent's callback resizes the child, which is delivered in the same phase, and
    // destroys another marked object, which is then skipped.
    onParent->onChange = [child, doomed] {
        child->GetRectTransform()->SetSizeDelta({10, 10});
        Engine::Object::DestroyImmediate(doomed);
    };
    parent->GetRectTransform()->SetSizeDelta({50, 60});
    // A second change before the phase adds no second callback: the rectangle is already marked.
    parent->GetRectTransform()->SetSizeDelta({70, 80});
    // Marked after the parent, so the parent's callback gets to destroy it while it is still
    // waiting.
    doomed->GetRectTransform()->SetSizeDelta({5, 5});
    EXPECT_EQ(onParent->changes, 0) << "not at once";
    Engine::LayoutPhase::Run();
    EXPECT_EQ(onParent->changes, 1);
    EXPECT_EQ(onChild->changes, 1);
    // Nothing was marked since the last run, so the count must stay at 1.
    Engine::LayoutPhase::Run();
    EXPECT_EQ(onParent->changes, 1);
}

TEST(LayoutPhase, ALayoutThatNeverSettlesIsCutOffAndGoesOnNextFrame) {
    GameObject* object = GameObject::Create("Restless", GameObject::TransformKind::Rect);
    auto* restless = object->AddComponent<Resized>();
    // Each callback makes the rectangle one unit wider and so marks it again, which would keep the
    // phase going for ever without a limit.
    restless->onChange = [object] {
        auto* rect = object->GetRectTransform();
        rect->SetSizeDelta(rect->SizeDelta() + Vector2(1, 0));
    };
    object->GetRectTransform()->SetSizeDelta({1, 1});
    Engine::LayoutPhase::Run();
    EXPECT_EQ(restless->changes, Engine::LayoutPhase::MaxRounds);
    Engine::LayoutPhase::Run();
    // The mark left at the cut-off is kept, so the next phase starts again without a new change
    // from outside and uses its full number of rounds.
    EXPECT_EQ(restless->changes, 2 * Engine::LayoutPhase::MaxRounds);
}

} // namespace
