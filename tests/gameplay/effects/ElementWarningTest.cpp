/*
 * Tests the strip that warns when elements come close to the floor. Danger reaches it in two ways:
 * elements touching its trigger box are kept as contacts, and moving elements are judged by the
 * lowest point their modifier reports. The tests call the trigger handlers and the moving check
 * directly, then step frames to watch the image's alpha blink and fade.
 */
#include "gameplay/effects/ElementWarning.h"

#include "config/levels/LevelData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "gameplay/Floor.h"
#include "gameplay/elements/ElementModifier.h"
#include "gameplay/elements/FieldFixture.h"

#include <memory>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::Floor;
using Kestro::Skyrondel::Effects::ElementWarning;
using Kestro::Skyrondel::Elements::ElementModifier;

// A movement that only says how low it reaches.
struct FixedLowestPoint : ElementModifier {
    // The lowest point is fixed by the test, so the danger check does not depend on where the
    // element stands or on a real movement path.
    FixedLowestPoint(Element& element, float lowest) : ElementModifier(element), lowest(lowest) {}
    Engine::Vector3 GetLowestPoint() override { return {0, lowest, 0}; }
    Engine::Vector3 GetMovementDirection() override { return {}; }
    float lowest;
};

class ElementWarningTest : public FieldTest {
protected:
    // The canvas must already exist when the strip is attached to it, so the base fixture goes
    // first. The image starts with alpha 0, and the level is decided last, when the strip is there
    // to take its drop distance.
    void SetUp() override {
        FieldTest::SetUp();
        auto* object = Engine::GameObject::Create("ElementWarning", Engine::GameObject::TransformKind::Rect);
        object->SetParent(Engine::GameObject::Find("GameCanvas"), false);
        object->GetTransform().SetLocalPosition({0, -3000, 0}); // far from the field: contacts come from the tests alone
        image = object->AddComponent<Engine::Image>();
        image->SetColor({1, 0, 0, 0});
        box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetTrigger(true);
        strip = object->AddComponent<ElementWarning>();
        DecideLevel(40);
    }
    static void DecideLevel(float drop) {
        Kestro::SkyRondelEditor::Serialization::LevelData level;
        level.DropDistance = drop;
        GameManager::OnLevelDecided.Raise(level);
    }
    // Gives the element its fixed lowest point and enters it in the shared list of moving elements
    // by hand, as no real movement is started.
    Element& Moving(float lowest) {
        Element& element = Make(Record(0, 100));
        element.SetModifier(std::make_shared<FixedLowestPoint>(element, lowest));
        Element::Moving().emplace_back(&element);
        return element;
    }
    float Alpha() const { return image->Color().a; }

    Engine::Image* image = nullptr;
    Engine::BoxCollider2D* box = nullptr;
    ElementWarning* strip = nullptr;
};

TEST_F(ElementWarningTest, TheBoxReachesOneDropUpInLevelsAndOneWorldUnitInEndlessGames) {
    EXPECT_EQ(box->Size(), Engine::Vector2(360, 40));
    // The offset is half the height, so the box begins at the strip's own line and reaches only
    // upwards: 40 high, centre at 20.
    EXPECT_EQ(box->Offset(), Engine::Vector2(0, 20));
    GameManager::OnEndlessStart.Raise(); // the strip lies on the field canvas: 0.01 world unit a unit
    EXPECT_NEAR(box->Size().y, 100, 1e-3f);
    EXPECT_NEAR(box->Offset().y, 50, 1e-3f);
}

TEST_F(ElementWarningTest, ContactsAreListedOnceAndLeaveByExitOrDisabling) {
    Element& first = Make(Record(0, 0));
    Element& second = Make(Record(50, 0));
    strip->OnTriggerEnter2D(*first.Collider());
    strip->OnTriggerEnter2D(*first.Collider());
    strip->OnTriggerExit2D(*second.Collider()); // never listed: nothing changes
    strip->OnTriggerEnter2D(*second.Collider());
    ASSERT_EQ(strip->Contacts().size(), 2u);
    EXPECT_TRUE(strip->Contacts()[0].Refers(&first));

    strip->OnTriggerExit2D(*first.Collider());
    EXPECT_EQ(strip->Contacts().size(), 1u);
    // Deactivating the element takes it off the list without an exit call.
    second.Deactivate();
    EXPECT_TRUE(strip->Contacts().empty());
}

TEST_F(ElementWarningTest, OnlyAnActiveMovingElementReachingBelowTheFloorLineAfterOneDropCounts) {
    // From here a drop of 40 ends exactly on the floor line, while a start one unit lower ends
    // below it.
    const float boundary = Floor::TopHeight + 40; // exactly one box height above the floor line
    Element& safe = Moving(boundary);
    strip->CheckMoving();
    EXPECT_TRUE(strip->MoveDanger().empty()) << "the test is strictly below";

    Element& low = Moving(boundary - 1);
    Element& inactive = Moving(boundary - 1);
    inactive.GetGameObject()->SetActive(false);
    // Moving has already listed both elements once, so these are second entries. The inactive one
    // must still be left out and the low one counted once.
    Element::Moving().emplace_back(&inactive);
    Element::Moving().emplace_back(&low); // listed twice, counted once
    strip->CheckMoving();
    ASSERT_EQ(strip->MoveDanger().size(), 1u);
    EXPECT_TRUE(strip->MoveDanger()[0].Refers(&low));
    EXPECT_FALSE(strip->MoveDanger()[0].Refers(&safe));
}

TEST_F(ElementWarningTest, TheStripBlinksWhileInDangerThenFadesOutBeforeANewBlinkCanStart) {
    Element& element = Make(Record(0, 0));
    strip->OnTriggerEnter2D(*element.Collider());
    EXPECT_FALSE(strip->IsBlinkRunning()) << "the per-frame check starts it";
    TestSupport::StepFrames(1);
    EXPECT_TRUE(strip->IsBlinkRunning());
    // The frame stepped above is the first of the 16 that make up this second.
    TestSupport::StepFrames(15); // a second of 1/16 s frames: the wave's peak
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    TestSupport::StepFrames(8);
    EXPECT_NEAR(Alpha(), 0.35f, 1e-4f) << "half way down again";

    strip->OnTriggerExit2D(*element.Collider());
    // This frame notices that the danger is gone and begins the fade.
    TestSupport::StepFrames(1);
    const float fading = Alpha();
    EXPECT_LT(fading, 0.35f);
    strip->OnTriggerEnter2D(*element.Collider()); // danger again during the fade
    TestSupport::StepFrames(2);
    EXPECT_LT(Alpha(), fading) << "the fade goes on";
    TestSupport::StepFrames(8);
    EXPECT_TRUE(strip->IsBlinkRunning()) << "a new blink once the fade has reached 0";
    // The new blink has started from 0 and has not had time to reach its peak of 0.5.
    EXPECT_LT(Alpha(), 0.5f);
}

} // namespace
