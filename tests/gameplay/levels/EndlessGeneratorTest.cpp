/*
 * Checks how endless play picks numbers, plans rows of elements, puts them on the field and adds
 * pickups. Some tests call the planning steps directly and inspect the returned plan, in which an
 * emptied slot stays as an empty optional. Others go through the game's events: start endless
 * mode, step one frame so the first row appears, raise the launch event, then call OnTurnEnd and
 * step again. The state they share is the field's element list, the ball's level, the carried
 * powerups and the mode, so a test that changes the mode has to keep that order. Positions are in
 * the field's own space throughout.
 */
#include "../powerups/PowerupFixture.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/levels/ElementFactory.h"
#include "gameplay/levels/EndlessGenerator.h"
#include "gameplay/pickups/PowerupHolderBase.h"
#include "gameplay/powerups/NoMove.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace PowerupTesting;
using FieldTesting::Element;
using FieldTesting::GameManager;
using FieldTesting::ElementData;
using FieldTesting::Mapping;
using FieldTesting::Record;
using Kestro::Skyrondel::Elements::EndlessGenerator;
using Kestro::Skyrondel::Powerups::PowerupHolderBase;
using Kestro::Skyrondel::Utility::Math::RangeInt;
using Kestro::Skyrondel::Utility::Math::Shapes::Circle;
using Slot = EndlessGenerator::ElementCreationData;

// The game field with its shapes, pickups and the generator, the main ball at number 10.
class EndlessGeneratorTest : public PowerupTest {
protected:
    void SetUp() override {
        PowerupTest::SetUp();
        // The draws share one random source, so it is reset before the generator exists and what
        // ran earlier does not carry over.
        Engine::Random::Reset();
        auto* object = field->GetGameObject();
        pickups = object->AddComponent<Kestro::Skyrondel::Elements::ElementFactory>();
        // Pickups and elements share one factory here, and it takes the shapes the base fixture
        // has already loaded.
        pickups->shapes = factory->elementTemplates;
        for (const char* kind : {"Chainreaction", "Grower", "Multiplier", "NoBounce", "NoMove", "Splitter"})
            pickups->powerups.emplace_back(Engine::Resources::Load<Engine::Template>(std::string("Pickups/") + kind + "Pickup"));
        generator = object->AddComponent<EndlessGenerator>();
        // The expected numbers 8 to 14, and 8 to 9 for a forced one, follow from this level.
        ball->SetLevel(10);
    }

    // Returns a separate list of raw pointers, so a test can deactivate elements while walking it
    // without disturbing the field's own list.
    std::vector<Element*> OnTheField() const {
        std::vector<Element*> elements;
        for (const auto& element : field->Elements()) elements.push_back(element.Get());
        return elements;
    }
    std::vector<PowerupHolderBase*> Pickups() const {
        std::vector<PowerupHolderBase*> found;
        // A destroyed pickup can still hang under the field until the frame ends, so it is
        // filtered out here.
        for (auto* pickup : field->GetComponentsInChildren<PowerupHolderBase>())
            if (!pickup->IsDestroyed()) found.push_back(pickup);
        return found;
    }
    // Places elements 40 apart from x = -150, far below the band for new rows, so they count as
    // diamonds in play without taking up room there.
    void Diamonds(int count) {
        for (int i = 0; i < count; ++i) {
            ElementData record = Record(-150 + 40.0f * i, -200);
            record.hasDiamond = true;
            Make(record);
        }
    }
    // Counts the filled slots. The plan's size would not do, because a removed slot keeps its
    // place in the list.
    static int Planned(const EndlessGenerator::Plan& plan) {
        return static_cast<int>(std::count_if(plan.begin(), plan.end(), [](const auto& slot) { return slot.has_value(); }));
    }
    static int WithDiamond(const EndlessGenerator::Plan& plan) {
        // The slot is tested before its flag is read, since an emptied one has no data.
        return static_cast<int>(std::count_if(plan.begin(), plan.end(), [](const auto& slot) { return slot && slot->HasDiamond; }));
    }

    Kestro::Skyrondel::Elements::ElementFactory* pickups = nullptr;
    EndlessGenerator* generator = nullptr;
};

// Both ends of the range are compared exactly, so they must each turn up. With at most seven
// possible numbers, 300 draws make a miss practically impossible.
TEST_F(EndlessGeneratorTest, NumbersLieAroundTheBallsNumberAndAForcedOneIsBelowIt) {
    struct Case {
        int ball;
        bool forced;
        int low, high;
    };
    // With the ball at 1 there is nothing lower to give, so even a forced number is 1. With the
    // ball at 2 a forced number can be nothing but 1.
    for (const Case& c : {Case{10, true, 8, 9}, Case{10, false, 8, 14}, Case{1, true, 1, 1}, Case{1, false, 1, 1},
                          Case{2, true, 1, 1}}) {
        ball->SetLevel(c.ball);
        // Both start values lie outside the possible numbers, so the first draw replaces them.
        int lowest = 1000, highest = 0;
        for (int draw = 0; draw < 300; ++draw) {
            const int number = EndlessGenerator::GenerateNumber(c.forced);
            lowest = std::min(lowest, number);
            highest = std::max(highest, number);
        }
        EXPECT_EQ(lowest, c.low) << "ball " << c.ball << " forced " << c.forced;
        EXPECT_EQ(highest, c.high) << "ball " << c.ball << " forced " << c.forced;
    }
}

// The area is a circle around the scaled shape. Shape 1 has radius 20, so scale 1.5 gives 30.
// Shape 4 is covered out to its corners, 20 times the root of two or about 28.3. Shape 5 has no
// rule and throws rather than getting a default size.
TEST_F(EndlessGeneratorTest, AnAreaFitsTheShapeAndAnUnknownShapeFails) {
    ElementData round = Record(10, 20, 5, 1);
    round.Scale = {1.5f, 1.5f};
    EXPECT_FLOAT_EQ(Slot(round, false).Area.Radius(), 30);
    EXPECT_EQ(Slot(round, false).Area.Center(), Engine::Vector2(10, 20));
    ElementData square = Record(0, 0, 5, 4);
    EXPECT_FLOAT_EQ(Slot(square, false).Area.Radius(), 20 * std::sqrt(2.0f));
    EXPECT_THROW(Slot(Record(0, 0, 5, 5), false), Engine::Exception);
}

// The third slot is 40 from the first and 60 from the second. With radii of 20 it touches the
// first, and being later in the plan it is the one to go. The plan keeps its length, so the
// remaining indexes stay valid.
TEST_F(EndlessGeneratorTest, OfTwoTouchingSlotsTheLaterIsEmptied) {
    EndlessGenerator::Plan plan{Slot(Record(0, 0), false), Slot(Record(100, 0), false), Slot(Record(40, 0), false)};
    EndlessGenerator::RemoveClipping(plan);
    EXPECT_TRUE(plan[0] && plan[1]);
    EXPECT_FALSE(plan[2]) << "radius 20 each, 40 apart: touching counts";
}

TEST_F(EndlessGeneratorTest, ARowFillsItsSlotsInTheBandWithoutOverlapsAndTopsTheDiamondsUpToThree) {
    // With the field at -100, local heights of 400 to 420 correspond to 300 to 320 outside it. A
    // planner that ignored the drop would put the row 100 units too low.
    field->GetTransform().SetLocalPosition({0, -100, 0}); // the field has dropped
    const auto plan = generator->PlanRow(5, 50);
    // This has to stop the test on failure, because the loop below reads each slot without
    // checking that it is filled.
    ASSERT_EQ(Planned(plan), 5);
    EXPECT_EQ(WithDiamond(plan), 3);
    int belowTheBall = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& data = plan[i]->ElementData;
        EXPECT_GE(data.LocalPos().y, 400);
        EXPECT_LE(data.LocalPos().y, 420);
        EXPECT_LE(std::abs(data.LocalPos().x), 160);
        EXPECT_GE(data.TrueNumber, 8);
        EXPECT_LE(data.TrueNumber, 14);
        EXPECT_GE(data.Scale.x, 0.75f);
        EXPECT_LE(data.Scale.x, 1.25f);
        // A remainder of zero means the turn is a multiple of 45 degrees.
        EXPECT_EQ(std::fmod(data.Rotation, 45.0f), 0);
        EXPECT_FALSE(data.hasDiamond) << "the diamond travels in the slot";
        belowTheBall += data.TrueNumber < 10;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(plan[i]->Area.Overlaps(plan[j]->Area));
    }
    // A row must hold at least one number below the ball's 10.
    EXPECT_GE(belowTheBall, 1);

    // Diamonds are topped up against those on the field: two there leave one for the row, three
    // leave none. The row planned above was never placed, so its three do not count.
    Diamonds(2);
    EXPECT_EQ(WithDiamond(generator->PlanRow(5, 0)), 1);
    Diamonds(1);
    EXPECT_EQ(WithDiamond(generator->PlanRow(5, 0)), 0);
}

// Both 0 and 360 are possible turns although they look alike, which makes nine values. 600 draws
// are plenty to meet each of them and the six colours.
TEST_F(EndlessGeneratorTest, SixHundredElementsDrawEveryColourAndEveryTurn) {
    std::set<int> colours;
    std::set<float> turns;
    for (int i = 0; i < 600; ++i) {
        const auto slot = generator->CreateRandomElement({0, 0, 0}, false, false);
        colours.insert(slot.ElementData.ColorId);
        turns.insert(slot.ElementData.Rotation);
    }
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(turns, (std::set<float>{0, 45, 90, 135, 180, 225, 270, 315, 360}));
}

// Rows and the field share the field's own space, whatever it has dropped or been pushed by.
TEST_F(EndlessGeneratorTest, ARowNeverLandsOnTheElementsOrPickupsOfTheField) {
    manager->StartEndless();
    TestSupport::StepFrames(1);
    // Until the launch event has been raised a landing adds no row, and the checks below would
    // have nothing new to compare.
    Player::OnPlayerLaunched.Raise();
    struct Case {
        const char* moment;
        float fieldHeight;
    };
    for (const Case& c : {Case{"the first landing, as its drop begins", 0}, Case{"a landing whose drop was skipped", 0},
                          Case{"a landing after a second chance pushed the field up", 100}}) {
        SCOPED_TRACE(c.moment);
        field->GetTransform().SetLocalPosition({0, c.fieldHeight, 0});
        const auto before = field->Elements().size();
        generator->OnTurnEnd();
        TestSupport::StepFrames(1);
        EXPECT_GT(field->Elements().size(), before);
        std::vector<Circle> areas;
        for (Element* element : OnTheField()) {
            // The area must describe where the element stands now, which can differ from the
            // position in its data. A copy is changed so that the element's own record stays
            // untouched.
            ElementData placed = element->Data;
            const Engine::Vector3 at = element->GetTransform().LocalPosition();
            placed.SetLocalPos({at.x, at.y});
            areas.push_back(Slot(placed, false).Area);
        }
        for (auto* pickup : Pickups()) {
            const Engine::Vector3 at = pickup->GetTransform().LocalPosition();
            areas.emplace_back(Engine::Vector2{at.x, at.y}, EndlessGenerator::POWERUP_SIZE.x);
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(areas[i].Overlaps(areas[j])) << i << " and " << j;
    }
}

// The cases sit on both sides of each border: the range changes at 2, 5, 10 and 15 elements. At 15
// it has narrowed to exactly three.
TEST_F(EndlessGeneratorTest, TheRowShrinksWithTheElementsInPlayNotWithThePooledOnes) {
    struct Case {
        int children;
        RangeInt size;
    };
    int made = 0;
    for (const Case& c : {Case{0, {6, 7}}, Case{1, {6, 7}}, Case{2, {4, 6}}, Case{4, {4, 6}}, Case{5, {3, 5}},
                          Case{9, {3, 5}}, Case{10, {3, 4}}, Case{14, {3, 4}}, Case{15, {3, 3}}}) {
        // The count carries over between cases, so just the missing elements are added: going from
        // 5 to 9 makes four more.
        for (; made < c.children; ++made) Make(Record(0, 0));
        EXPECT_EQ(generator->GetElementCountRange(), c.size) << c.children << " children";
    }
    // The fifteen objects still exist after this but are out of play, so the range returns to that
    // of an empty field.
    for (Element* element : OnTheField()) element->Deactivate();
    EXPECT_EQ(generator->GetElementCountRange(), RangeInt(6, 7));
}

// The old elements leave the list at once while the new row needs a frame, so the state is checked
// both before and after that step.
TEST_F(EndlessGeneratorTest, TheEndlessStartClearsTheFieldPutsARowAtFullSizeAndGivesTheBallBack) {
    for (int i = 0; i < 4; ++i) Make(Record(-150 + 60.0f * i, -100));
    manager->StartEndless();
    EXPECT_TRUE(field->Elements().empty());
    EXPECT_FALSE(Player::CanMove()) << "the fall-away closes the aim";
    TestSupport::StepFrames(1);

    const auto row = OnTheField();
    EXPECT_GE(row.size(), 3u);
    EXPECT_LE(row.size(), 5u);
    for (Element* element : row) {
        EXPECT_GE(element->GetTransform().LocalPosition().y, 250);
        // Row elements have their final scale immediately, unlike level elements, which start at
        // zero and wait for the pop-in.
        EXPECT_EQ(element->GetTransform().LocalScale().x, element->Data.Scale.x);
    }
    EXPECT_EQ(std::count_if(row.begin(), row.end(), [](Element* e) { return e->HasDiamond; }), 3);
    EXPECT_TRUE(Player::CanMove());
    EXPECT_TRUE(ball->GetComponent<Engine::Collider2D>()->Enabled());
}

TEST_F(EndlessGeneratorTest, ALandingPlansARowOnlyInEndlessPlayAfterTheFirstLaunchAndNotDuringAFreeze) {
    auto& config = *Mapping::Instance();
    // Plays one landing and checks two things: whether the field grew, and whether the counter of
    // finished turns rose by exactly the expected number. A landing without a row must leave the
    // counter alone.
    const auto landings = [this, &config](int expectedRows) {
        const auto before = field->Elements().size();
        const int counted = config.TurnsInEndlessmodeFinished();
        generator->OnTurnEnd();
        TestSupport::StepFrames(1);
        const bool planned = field->Elements().size() > before;
        EXPECT_EQ(planned, expectedRows > 0);
        EXPECT_EQ(config.TurnsInEndlessmodeFinished(), counted + expectedRows);
    };
    manager->StartEndless();
    TestSupport::StepFrames(1);
    landings(0); // not launched yet
    Player::OnPlayerLaunched.Raise();
    landings(1);

    Carried().Add(std::make_shared<Kestro::Skyrondel::Powerups::NoMove>());
    landings(0);
    // Walks a copy, because deactivating an element may change the list the loop would otherwise
    // be running over.
    for (const auto& element : std::vector(field->Elements())) element->Deactivate();
    landings(1); // an empty field gets its row even during a freeze
    // The freeze is lifted first, so that the missing row below can come from nothing but the
    // level start.
    Carried().Clear();

    GameManager::OnLevelStart.Raise();
    EXPECT_FALSE(generator->Enabled());
    landings(0);
}

TEST_F(EndlessGeneratorTest, APickupGoesToAFreeSpotInTheBandOrNowhere) {
    // A circle of radius 1000 covers the whole band, so no free spot exists and the pickup is
    // dropped instead of overlapping.
    generator->CreatePowerup({Circle({0, 0}, 1000)});
    EXPECT_TRUE(Pickups().empty());

    generator->CreatePowerup({Circle({-100, 310}, 40)});
    const auto placed = Pickups();
    ASSERT_EQ(placed.size(), 1u);
    const Engine::Vector3 at = placed[0]->GetTransform().LocalPosition();
    // A pickup ends up 10 units below its planned spot, hence 290 to 310 for a band of 300 to 320.
    // The overlap check adds the 10 back before comparing.
    EXPECT_GE(at.y, 300 - 10);
    EXPECT_LE(at.y, 320 - 10);
    EXPECT_FALSE(Circle({at.x, at.y + 10}, 30).Overlaps(Circle({-100, 310}, 40)));
}

} // namespace
