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
    Engine::GameObject::Create("Pickup")->SetParent(field->GetGameObject());

    field->Clear();
    TestSupport::StepFrames(1);
    ASSERT_EQ(field->GetGameObject()->ChildCount(), 1u);
    EXPECT_EQ(field->GetGameObject()->GetChild(0), element->GetGameObject());
    EXPECT_FALSE(element->IsActive());
    EXPECT_FALSE(element->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(field->Elements().empty());
}

TEST(ElementPopIn, RunsTheQueueBySmallestRelativeNumberAndSkipsTheDestroyed) {
    std::vector<ElementStartAnimator*> animators;
    for (float relative : {0.5f, 0.25f, 1.0f}) {
        auto* object = Engine::GameObject::Create("Element");
        auto* element = object->AddComponent<Element>();
        element->Data.RelativeNumber = relative;
        animators.push_back(object->AddComponent<ElementStartAnimator>());
        animators.back()->Prepare(*element, {1.5f, 1.5f, 1});
        EXPECT_EQ(object->GetTransform().LocalScale().x, 0);
    }
    Engine::Object::DestroyImmediate(animators[2]->GetGameObject());

    auto* host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    auto run = host->StartRoutine(ElementStartAnimator::StartAnimations());
    TestSupport::StepFrames(1, 0.01f);
    EXPECT_GT(animators[1]->GetTransform().LocalScale().x, 0) << "the smallest relative number first";
    EXPECT_EQ(animators[0]->GetTransform().LocalScale().x, 0) << "the next one 0.02 s of real time later";
    TestSupport::StepFrames(12, 0.0625f);
    EXPECT_EQ(animators[0]->GetTransform().LocalScale().x, 1.5f) << "the grow-in ends exactly on its target";
    EXPECT_EQ(animators[1]->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(ElementStartAnimator::QueuedCount(), 0u);

    auto empty = ElementStartAnimator::StartAnimations();
    EXPECT_FALSE(empty.MoveNext()) << "an empty queue ends at once";
}

} // namespace
