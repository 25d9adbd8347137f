/*
 * Drives the updater over a three-level tree of layout components and over plain boxes, checking
 * what it collects, when it marks layouts and what it switches off. Most results are read from
 * LayoutRebuilder's global mark, which ForceLayoutUpdate sets and a frame's layout phase or
 * RebuildMarked uses up. Collection happens when the updater is added, so the tree must be
 * complete before AddUpdater. The Validate calls remember what they last saw, so their order
 * within a test matters.
 */
#include "framework/ui/LayoutUpdater.h"

#include "engine/base/Exceptions.h"
#include "engine/time/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Kestro::Skyrondel::Utility::UI::LayoutUpdater;
using Mode = LayoutUpdater::ValidationMode;
using TestSupport::StepFrames;

GameObject* Box(GameObject* parent, const std::string& name) {
    return TestSupport::UiBox(parent, name, {50, 50}, {100, 100});
}

// Root with a vertical group; a child with a size fitter and a horizontal group; a
// grandchild with a vertical group. The updater is added last, so it collects them all.
struct Tree {
    // Members are initialised in the order of declaration, so each parent exists before its child
    // and each object before its components.
    GameObject* root = Box(nullptr, "Root");
    GameObject* child = Box(root, "Child");
    GameObject* grandchild = Box(child, "Grandchild");
    Engine::VerticalLayoutGroup* rootGroup = root->AddComponent<Engine::VerticalLayoutGroup>();
    Engine::ContentSizeFitter* fitter = child->AddComponent<Engine::ContentSizeFitter>();
    Engine::HorizontalLayoutGroup* childGroup = child->AddComponent<Engine::HorizontalLayoutGroup>();
    Engine::VerticalLayoutGroup* grandchildGroup = grandchild->AddComponent<Engine::VerticalLayoutGroup>();

    LayoutUpdater* AddUpdater(Mode mode, bool updateChildren = true) {
        auto updater = std::make_shared<LayoutUpdater>();
        // Mode and child flag are set before the component joins the object, so they already hold
        // when joining starts the collection. Afterwards the object keeps the component alive, and
        // the returned pointer lasts no longer than that.
        updater->validationMode = mode;
        updater->updateChildren = updateChildren;
        root->AddComponent(updater);
        return updater.get();
    }
};

TEST(LayoutUpdater, CollectsTheFirstLayoutComponentOfEachObjectByDepth) {
    Tree tree;
    LayoutUpdater* updater = tree.AddUpdater(Mode::ValidateByCall);
    ASSERT_EQ(updater->layouts.size(), 3u);
    for (const auto& group : updater->layouts) EXPECT_EQ(group.size(), 1u);
    // Depth 0 is the root and depth 1 the child. The list ends at the deepest fitter found, so the
    // grandchild's depth has no entry here, while the empty entry for the root keeps each index
    // equal to its depth.
    ASSERT_EQ(updater->sizeFitter.size(), 2u);
    EXPECT_TRUE(updater->sizeFitter[0].empty()) << "depth 0 has no fitter but keeps its group";
    EXPECT_EQ(updater->sizeFitter[1].size(), 1u);
    EXPECT_EQ(updater->GetLayoutGroups(),
              (std::vector<Engine::LayoutGroup*>{tree.rootGroup, tree.childGroup, tree.grandchildGroup}));

    // The flag is read at each query: what was collected stays, and only depth 0 is returned from
    // here on.
    updater->updateChildren = false;
    EXPECT_EQ(updater->GetLayoutGroups(), (std::vector<Engine::LayoutGroup*>{tree.rootGroup}));
    EXPECT_TRUE(updater->GetContentSizeFitters().empty()) << "no fitter at depth 0: nothing";
    updater->SetEnableAllLayouts(false);
    EXPECT_FALSE(tree.rootGroup->Enabled());
    EXPECT_TRUE(tree.childGroup->Enabled()) << "only depth 0 is switched";
}

// Whether layouts were marked when the late step ran, frame by frame (the layout phase
// after it rebuilds them).
struct MarkProbe : Engine::Behaviour {
    std::vector<bool> seen;
    void LateUpdate() override { seen.push_back(Engine::LayoutRebuilder::AnyMarked()); }
};

TEST(LayoutUpdater, DelayedUpdatesMarkAfterTheirFramesOrGameSeconds) {
    Tree tree;
    LayoutUpdater* updater = tree.AddUpdater(Mode::ValidateByCall);
    // One frame lets the layout phase use up the marks made while the tree was built, so the probe
    // starts with nothing marked.
    StepFrames(1);
    auto* probe = GameObject::Create("Probe")->AddComponent<MarkProbe>();
    // The mark is made at the end of frame 2, after that frame's layout phase, so the probe first
    // sees it in the late step of frame 3.
    updater->ForceLayoutUpdate(2);
    StepFrames(3);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false, true})) << "marked at the second end of frame";

    updater->ForceLayoutUpdate(0);
    EXPECT_TRUE(Engine::LayoutRebuilder::AnyMarked()) << "no delay marks during the call";
    // This frame uses up the mark. The probe records it too, hence the clear before the next part.
    StepFrames(1);

    probe->seen.clear();
    // A float argument waits in game seconds, an integer one in frames. The two frames at time
    // scale 0 add nothing to the wait, so the mark shows only in the fourth frame after time runs
    // again.
    updater->ForceLayoutUpdate(0.25f);
    Engine::Time::SetTimeScale(0);
    StepFrames(2);
    Engine::Time::SetTimeScale(1);
    StepFrames(4);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false, false, false, false, true}));
}

TEST(LayoutUpdater, TheLateStepUpdatesAsItsModeSays) {
    struct Case {
        Mode mode;
        void (*change)(GameObject& root); // keeps the number of children
        bool updatesOnChange;
    };
    // Turns A, B, C into B, C, A. The same children are there in another order, which neither mode
    // takes as a change.
    auto moveChild = [](GameObject& root) { root.GetChild(0)->SetSiblingIndex(2); };
    auto replaceChild = [](GameObject& root) {
        // The immediate destruction takes A out at once, so the count is back at three before the
        // next check: B, C, Replacement. Counting misses this, comparing references does not.
        Engine::Object::DestroyImmediate(root.GetChild(0));
        Box(&root, "Replacement");
    };
    for (const Case& c : {Case{Mode::ValidateByCount, moveChild, false}, Case{Mode::ValidateByCount, replaceChild, false},
                          Case{Mode::ValidateByReference, moveChild, false},
                          Case{Mode::ValidateByReference, replaceChild, true}}) {
        GameObject* root = Box(nullptr, "Root");
        for (const char* name : {"A", "B", "C"}) Box(root, name);
        auto updater = std::make_shared<LayoutUpdater>();
        updater->validationMode = c.mode;
        root->AddComponent(updater);
        // The first call has nothing remembered and reports a change; the second compares with
        // what the first stored and reports none. The validators are called directly, so no frame
        // can use up a change in between.
        EXPECT_TRUE(c.mode == Mode::ValidateByCount ? updater->ValidateCount() : updater->ValidateReference());
        EXPECT_FALSE(c.mode == Mode::ValidateByCount ? updater->ValidateCount() : updater->ValidateReference());
        c.change(*root);
        EXPECT_EQ(c.mode == Mode::ValidateByCount ? updater->ValidateCount() : updater->ValidateReference(), c.updatesOnChange)
            << static_cast<int>(c.mode);
        // A fourth child changes both the count and the set of references, so either mode must
        // report it.
        Box(root, "Added");
        EXPECT_TRUE(c.mode == Mode::ValidateByCount ? updater->ValidateCount() : updater->ValidateReference());
    }
}

TEST(LayoutUpdater, TheTransformChangeModeUpdatesOnceAfterChildrenChange) {
    Tree tree;
    LayoutUpdater* updater = tree.AddUpdater(Mode::ValidateByTransformChange);
    // Lets the frames deal with the child changes and marks left over from building, so that only
    // the new box below counts as a change.
    StepFrames(2);
    EXPECT_FALSE(Engine::LayoutRebuilder::AnyMarked());
    Box(tree.root, "New");
    Engine::LayoutRebuilder::RebuildMarked(); // the mark the new child itself made
    // The late step is called by hand because a whole frame would also run the layout phase, which
    // uses up the mark before it can be read. The second call further down shows that one change
    // leads to one update.
    updater->LateUpdate();
    EXPECT_TRUE(Engine::LayoutRebuilder::AnyMarked());
    Engine::LayoutRebuilder::RebuildMarked();
    updater->LateUpdate();
    EXPECT_FALSE(Engine::LayoutRebuilder::AnyMarked());
}

TEST(LayoutUpdater, AnUnknownModeFailsNamingIt) {
    Tree tree;
    // A scoped enumeration can hold a value that none of its names has. The failure is expected
    // only when the late step reads the mode, and calling that step directly lets the exception
    // reach the catch.
    LayoutUpdater* updater = tree.AddUpdater(static_cast<Mode>(7));
    try {
        updater->LateUpdate();
        // Without this line the test would also pass if nothing were thrown.
        ADD_FAILURE() << "no failure";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Unknown ValidationMode: 7");
    }
}

TEST(LayoutUpdater, SwitchingLayoutsOffAlsoStopsTheLateStep) {
    Tree tree;
    LayoutUpdater* updater = tree.AddUpdater(Mode::ValidateByCount);
    // This late step stores the child count of one, with which the last check compares.
    StepFrames(1);
    updater->SetEnableAllLayouts(false);
    for (const Engine::Behaviour* layout : std::initializer_list<const Engine::Behaviour*>{
             tree.rootGroup, tree.childGroup, tree.grandchildGroup, tree.fitter, updater})
        EXPECT_FALSE(layout->Enabled());
    // Had the updater still run, the next frame would have stored the count of two and
    // ValidateCount below would return false.
    Box(tree.root, "New");
    StepFrames(1);
    updater->SetEnabled(true);
    EXPECT_TRUE(updater->ValidateCount()) << "the late step did not run while switched off";
}

// Components destroyed after the collection stay in the groups: marking, rebuilding and
// switching pass over them.
TEST(LayoutUpdater, DestroyedLayoutComponentsAreSkipped) {
    Tree tree;
    LayoutUpdater* updater = tree.AddUpdater(Mode::ValidateByCall);
    Engine::Object::DestroyImmediate(tree.childGroup);
    Engine::Object::DestroyImmediate(tree.fitter);
    EXPECT_EQ(updater->GetLayoutGroups(), (std::vector<Engine::LayoutGroup*>{tree.rootGroup, tree.grandchildGroup}));
    EXPECT_TRUE(updater->GetContentSizeFitters().empty());
    // These two calls have no expectation of their own: getting past the destroyed entries without
    // failing is what is tested.
    updater->ForceLayoutUpdate();
    updater->ForceLayoutUpdateImmediate();
    updater->SetEnableAllLayouts(false);
    EXPECT_FALSE(tree.grandchildGroup->Enabled());
}

} // namespace
