/*
 * Checks the movement lock, the clearing of a field and the queue that lets new objects grow in
 * one after another, with hand-made objects instead of a full scene. For the queue, Prepare
 * shrinks an object to nothing and enters it, and StartAnimations is a routine that starts the
 * entries in ascending order, 0.02 s apart. The lock and the queue are static, so they are shared
 * by the elements and animators of the whole program.
 */
#include "gameplay/elements/Element.h"

#include "engine/scene/GameObject.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::Elements::ElementStartAnimator;

// The lock behaves as a counter that must be exactly 0: the writes below take it through 1, 2, 1,
// 0 and -1. Locks and releases therefore have to be paired, as an extra release blocks just like a
// missing one.
TEST(ElementLock, EveryWriteCountsAndOnlyAFreeCounterLetsElementsMove) {
    EXPECT_TRUE(Element::CanMove());
    Element::SetCanMove(false);
    Element::SetCanMove(false);
    Element::SetCanMove(true);
    EXPECT_FALSE(Element::CanMove()) << "one lock still held";
    Element::SetCanMove(true);
    EXPECT_TRUE(Element::CanMove());
    Element::SetCanMove(true);
    EXPECT_FALSE(Element::CanMove()) << "a release without a lock blocks as well";
}

TEST(ElementContainer, ClearSendsElementsBackToThePoolAndDestroysTheRest) {
    auto* field = Engine::GameObject::Create("Field")->AddComponent<ElementContainer>();
    EXPECT_EQ(ElementContainer::Instance(), field);
    auto* element = Engine::GameObject::Create("Element")->AddComponent<Element>();
    element->GetGameObject()->SetParent(field->GetGameObject());
    element->Activate();
    // A child without an Element component, which has no pool to go back to.
    Engine::GameObject::Create("Pickup")->SetParent(field->GetGameObject());

    field->Clear();
    // The children are counted a frame after Clear, when the pickup's destruction has taken
    // effect.
    TestSupport::StepFrames(1);
    ASSERT_EQ(field->GetGameObject()->ChildCount(), 1u);
    EXPECT_EQ(field->GetGameObject()->GetChild(0), element->GetGameObject());
    EXPECT_FALSE(element->IsActive());
    EXPECT_FALSE(element->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(field->Elements().empty());
}

// Started animators host their grow-in.
std::vector<int> Started(const std::vector<ElementStartAnimator*>& animators) {
    // Gives indices in ascending order, not in the order of the starts. An animator counts as long
    // as its routine runs, so the result grows while earlier grow-ins are still under way.
    std::vector<int> started;
    for (std::size_t i = 0; i < animators.size(); ++i)
        if (animators[i]->RunningRoutineCount() > 0) started.push_back(static_cast<int>(i));
    return started;
}

// For a pickup the relative number is ignored; its place in the queue is fixed at 2.
ElementStartAnimator* Queued(float relative, bool pickup = false) {
    auto* object = Engine::GameObject::Create(pickup ? "Pickup" : "Element");
    auto* animator = object->AddComponent<ElementStartAnimator>();
    if (pickup) {
        animator->Prepare(*animator, {1, 1, 1});
    } else {
        auto* element = object->AddComponent<Element>();
        // Has to be set before Prepare, which enters the element in the queue that is sorted by
        // this number.
        element->Data.RelativeNumber = relative;
        animator->Prepare(*element, {1.5f, 1.5f, 0});
    }
    EXPECT_EQ(object->GetTransform().LocalScale().x, 0);
    return animator;
}

TEST(ElementPopIn, GrowsInByRelativeNumberWithPickupsAtTwoOneEvery20MillisecondsOfRealTime) {
    // Sorted, the numbers are 0.1, 0.5, 2 for the pickup and 2.5, which are the indices 1, 0, 3
    // and 2.
    std::vector<ElementStartAnimator*> animators{Queued(0.5f), Queued(0.1f), Queued(2.5f), Queued(0, true)};
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    auto run = host->StartRoutine(ElementStartAnimator::StartAnimations());
    // The first entry starts within StartRoutine itself, so index 1 is expected before a frame has
    // passed. The others follow at 0.02, 0.04 and 0.06 s.
    const std::vector<std::vector<int>> expected{{1}, {0, 1}, {0, 1, 3}, {0, 1, 2, 3}};
    for (const auto& started : expected) {
        EXPECT_EQ(Started(animators), started);
        TestSupport::StepFrames(1, 0.02f);
    }
    EXPECT_FALSE(run.IsRunning()) << "ends 0.02 s after the last start";
    EXPECT_EQ(ElementStartAnimator::QueuedCount(), 0u);
    TestSupport::StepFrames(12, 0.0625f);
    // The z scale ends at 1 although Prepare was given 0 for it; x and y have to match without a
    // tolerance.
    EXPECT_EQ(animators[0]->GetTransform().LocalScale(), Engine::Vector3(1.5f, 1.5f, 1)) << "ends exactly on its target";
}

TEST(ElementPopIn, EqualNumbersKeepTheirOrderAndADestroyedAnimatorIsSkipped) {
    std::vector<ElementStartAnimator*> animators{Queued(1), Queued(1), Queued(0.5f)};
    // The destroyed animator has the lowest number and would have been first. Skipping it must not
    // cost a 0.02 s wait, so index 0 starts at once.
    Engine::Object::DestroyImmediate(animators[2]->GetGameObject());
    // Started reads through these pointers, so the one to the destroyed animator has to go.
    animators.pop_back();
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    host->StartRoutine(ElementStartAnimator::StartAnimations());
    EXPECT_EQ(Started(animators), std::vector<int>{0});

    TestSupport::StepFrames(1, 0.02f);
    EXPECT_EQ(Started(animators), (std::vector<int>{0, 1}));
    TestSupport::StepFrames(1, 0.02f);
    // The empty run below means something only if the first run has used up its entries.
    ASSERT_EQ(ElementStartAnimator::QueuedCount(), 0u);
    auto empty = ElementStartAnimator::StartAnimations();
    EXPECT_FALSE(empty.MoveNext()) << "an empty queue ends at once";
}

} // namespace
