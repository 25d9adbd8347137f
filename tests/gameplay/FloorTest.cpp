/*
 * Runs the floor in stepped physics frames and moves objects onto it by their transforms. Contact
 * must destroy a pickup, lose the game for an element and leave anything else alone. Each test
 * first steps with the objects apart, so that the contact begins with the move.
 */
#include "gameplay/Floor.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/pickups/PowerupHolders.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::Floor;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Powerups::NoBounceHolder;

constexpr float Step = 1.0f / 60;

Engine::GameObject& MakeFloor() {
    auto* object = Engine::GameObject::Create("Floor");
    // Centred at -3.5 and one unit high, the floor has its top at -3. A mover 0.4 high and centred
    // at -3 therefore reaches 0.2 into it.
    object->GetTransform().SetPosition({0, -3.5f, 0});
    object->AddComponent<Engine::BoxCollider2D>()->SetSize({6, 1});
    auto* trigger = object->AddComponent<Engine::BoxCollider2D>();
    trigger->SetSize({6, 1});
    trigger->SetTrigger(true);
    object->AddComponent<Floor>();
    return *object;
}

// Moved by its transform, as the field moves elements and pickups.
Engine::GameObject& MakeMover(Engine::Vector2 at) {
    auto* object = Engine::GameObject::Create("Mover");
    object->GetTransform().SetPosition({at.x, at.y, 0});
    // A kinematic body is not pulled down by gravity, so the mover stays where the test puts it.
    object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    object->AddComponent<Engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    return *object;
}

TEST(FloorTest, APickupReachingTheFloorIsRemovedAndTheFloorStaysWhereItWas) {
    Engine::GameObject& floor = MakeFloor();
    // Held by a Ref because the object is expected to be destroyed, and Exists can still be asked
    // afterwards.
    Engine::Ref<Engine::GameObject> pickup = &MakeMover({0, 0});
    pickup->AddComponent<NoBounceHolder>();
    Engine::GameObject& other = MakeMover({2, 0});
    TestSupport::StepFrames(2, Step);
    pickup->GetTransform().SetPosition({0, -3, 0});
    other.GetTransform().SetPosition({2, -3, 0});
    floor.GetTransform().SetPosition({1, -2, 0}); // a push
    TestSupport::StepFrames(3, Step);
    EXPECT_FALSE(pickup.Exists());
    EXPECT_FALSE(other.IsDestroyed()); // neither element nor pickup: ignored
    EXPECT_EQ(floor.GetTransform().Position(), Engine::Vector3(0, -3.5f, 0));
}

TEST(FloorTest, AnElementReachingTheFloorLosesTheGame) {
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SetEnabled(false); // no level comes in
    int lost = 0;
    GameManager::OnGameOver.Add([&lost] { ++lost; });
    MakeFloor();
    Engine::GameObject& element = MakeMover({0, 0});
    element.AddComponent<Element>();
    TestSupport::StepFrames(2, Step);
    // No loss while the element is above the floor shows that the later one comes from the
    // contact.
    EXPECT_EQ(lost, 0);
    element.GetTransform().SetPosition({0, -3, 0});
    TestSupport::StepFrames(3, Step);
    // Requires at least one raise, not exactly one, as the element stays in contact over several
    // steps.
    EXPECT_GE(lost, 1);
    EXPECT_TRUE(manager->HasLost());
    EXPECT_FALSE(element.IsDestroyed()) << "the element stays for the game-over screen";
}

} // namespace
