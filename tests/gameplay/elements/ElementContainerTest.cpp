/*
 * Drives a play field through the three game events that move it or empty it: a give-up, a
 * finished turn and a second chance. Elements are built through the fixture, an event is raised,
 * and frames of 1/16 s are stepped until the timed part is over. Locks and announcements are
 * checked right after the event, positions and pool returns after the frames. A level and the
 * endless mode differ in how far a turn drops the field and in what a second chance does to it.
 */
#include "FieldFixture.h"

#include "config/levels/LevelData.h"
#include "engine/ui/Image.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"

#include <algorithm>
#include <vector>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

class ElementContainerTest : public FieldTest {};

TEST_F(ElementContainerTest, AGiveUpLetsEveryElementFallAwayLastActivatedFirst) {
    std::vector<Element*> built;
    for (int i = 0; i < 30; ++i) built.push_back(&Make(Record(static_cast<float>(i * 5 - 75), 0)));
    std::vector<Element*> removed;
    // Collects the announcements in the order they arrive, so the comparison below checks the
    // order as well as the set.
    Element::OnElementDestroyed.Add([&removed](Element& element) { removed.push_back(&element); });

    GameOverScreen::OnGiveUp.Raise();
    EXPECT_TRUE(field->Elements().empty());
    std::reverse(built.begin(), built.end());
    EXPECT_EQ(removed, built);
    EXPECT_FALSE(Player::CanMove());
    // 0.625 s for the fall. The field's list is already empty by now, but the elements become
    // inactive during these frames.
    TestSupport::StepFrames(10);
    EXPECT_TRUE(std::none_of(built.begin(), built.end(), [](Element* e) { return e->IsActive(); }));

    Element& reused = Make(Record(0, 0));
    TestSupport::StepFrames(1);
    EXPECT_EQ(reused.Image()->Color().a, 1) << "a faded-out element shows again when reused";
}

TEST_F(ElementContainerTest, ADropHoldsTheLockForItsTimeStopsTheClockAndMovesByTheLevelDistance) {
    Kestro::SkyRondelEditor::Serialization::LevelData level;
    level.Elements = {Record(0, 100)};
    level.DropDistance = 0;
    // The zero distance shows that the lock lasts its time even when nothing moves. It also leaves
    // the field at y 0, so the 50 of the second pass can be checked as an absolute -50 * 0.01 =
    // -0.5.
    for (const float distance : {0.0f, 50.0f}) {
        level.DropDistance = distance;
        GameManager::OnLevelDecided.Raise(level);
        GameManager::OnLevelStart.Raise();
        TestSupport::StepFrames(1);
        const float clock = field->LevelTime();
        field->OnTurnEnd();
        EXPECT_FALSE(Element::CanMove());
        TestSupport::StepFrames(4); // 0.25 s
        EXPECT_FALSE(Element::CanMove()) << distance;
        EXPECT_EQ(field->LevelTime(), clock);
        // Six frames make 0.375 s, so the lock has to end between 0.25 s and this point.
        TestSupport::StepFrames(2);
        EXPECT_TRUE(Element::CanMove()) << distance;
        EXPECT_NEAR(field->GetTransform().Position().y, -distance * 0.01f, 1e-5f);
    }
}

TEST_F(ElementContainerTest, AfterTheEndlessStartEachDropIsOneWorldUnit) {
    Kestro::SkyRondelEditor::Serialization::LevelData level;
    level.Elements = {Record(0, 100)};
    level.DropDistance = 50;
    GameManager::OnLevelDecided.Raise(level);
    GameManager::OnLevelStart.Raise();
    // Has to follow the level start: it replaces the level's 50 canvas units, which would be a
    // drop of 0.5, with 1 world unit.
    manager->StartEndless();
    EXPECT_EQ(field->DropDistance(), 1);
    TestSupport::StepFrames(1);
    field->OnTurnEnd();
    TestSupport::StepFrames(8);
    EXPECT_NEAR(field->GetTransform().Position().y, -1, 1e-5f);
}

TEST_F(ElementContainerTest, ALevelPushBackEndsAtTheWorldOrigin) {
    GameManager::OnLevelDecided.Raise(Kestro::SkyRondelEditor::Serialization::LevelData{});
    field->GetTransform().SetPosition({0, -1.5f, 0});
    std::vector<Engine::Vector3> reported;
    ElementContainer::OnAfterMove.Add([&reported](Engine::Vector3 moved) { reported.push_back(moved); });
    GameOverScreen::OnSecondChance.Raise();
    TestSupport::StepFrames(12);
    // Compared without a tolerance: the push-back has to land on the origin itself, or small
    // errors would stay in the field's position.
    EXPECT_EQ(field->GetTransform().Position(), Engine::Vector3(0, 0, 0));
    EXPECT_TRUE(Element::CanMove());
    EXPECT_TRUE(Player::CanMove());
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), Engine::Vector3(0, 0, 0));
}

TEST_F(ElementContainerTest, TheEndlessPushUpRemovesExactlyTheElementsEndingAboveTheTop) {
    manager->StartEndless();
    std::vector<Element*> built;
    // These are 3, 1, -2 and -2.8 in world units. The first two have to end above the top edge and
    // the last two below it.
    for (const float y : {300.0f, 100.0f, -200.0f, -280.0f}) built.push_back(&Make(Record(0, y)));
    GameOverScreen::OnSecondChance.Raise();
    TestSupport::StepFrames(12);
    EXPECT_TRUE(Element::CanMove()) << "the push-up takes no lock";
    // The camera's orthographic size: with the camera at y 0 the view ends 4.8 world units up.
    const float top = 4.8f;
    int removed = 0;
    for (Element* element : built) {
        const bool above = element->GetTransform().Position().y > top;
        EXPECT_EQ(element->IsActive(), !above) << element->GetTransform().Position().y;
        removed += above;
    }
    // Without this count the loop would also pass if the field had not moved, since four active
    // elements below the top satisfy it.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(field->Elements().size(), 2u);
}

} // namespace
