// The steps of a won level, from the counts at its start to the close of the win screen.
#include "diamonds/DiamondFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "platform/skeleton/RecordingSkeletonGraphic.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/SkinShop.h"
#include "screens/WinScreen.h"
#include "screens/WinSequence.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "screens/ui/SkinShopButton.h"

#include <string>
#include <vector>

namespace {

using namespace DiamondTesting;
using Kestro::Skyrondel::SkinSkeletonAnimationHelper;
using Kestro::Skyrondel::WinSequence;
using Kestro::Skyrondel::Ads::AdType;
using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
using Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton;
using Kestro::Skyrondel::UI::Popups::WinScreen;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

// A banner that asks to be told of each win for as long as it lives.
class UnlockListener : public Engine::Behaviour {
public:
    void Awake() override {
        // The name is read when the call comes, not when the listener registers, so the list tells
        // which banner was really reached.
        Listen(WinSequence::Instance().CheckForUnlocks(), [this] { heard.push_back(GetGameObject()->Name()); });
    }
    // Static, so the record outlives the objects that wrote it, one that is destroyed within a
    // test included. For the same reason SetUp has to clear it.
    static inline std::vector<std::string> heard;
};

// Builds the pieces a win touches by hand: the counter, the diamond pile, the streak and a small
// win screen. Each test then starts the sequence with Play and moves it on by stepping frames.
class WinSequenceTest : public DiamondTest {
protected:
    void SetUp() override {
        DiamondTest::SetUp();
        UnlockListener::heard.clear();
        MakeCounter();
        MakeFactory();
        MakeSubtotal({0, 1, 0});
        // A separate object from the screen's own "Streak" child below. The tests read the number
        // of wins from this one.
        multiplier = Engine::GameObject::Create("Streak")->AddComponent<DiamondMultiplier>();
        // [Streak, Panel [Close, Duplicate [Label], Character]], as the scene has it.
        Engine::GameObject* object = Engine::GameObject::Create("WinScreen", Engine::GameObject::TransformKind::Rect);
        Engine::GameObject::Create("Streak", Engine::GameObject::TransformKind::Rect)->SetParent(object, false);
        Engine::GameObject* panel = Engine::GameObject::Create("Panel", Engine::GameObject::TransformKind::Rect);
        panel->SetParent(object, false);
        close = Child(panel, "Close")->AddComponent<Engine::Button>();
        Engine::GameObject* offer = Child(panel, "Duplicate");
        Child(offer, "Label")->AddComponent<Engine::Text>();
        offer->AddComponent<Engine::Button>();
        // Added last, when the label and the button it belongs with are already in place.
        duplicate = offer->AddComponent<DuplicateDiamondsButton>();
        Engine::GameObject* character = Child(panel, "Character");
        character->AddComponent<Platform::RecordingSkeletonGraphic>();
        // Only the animations are given, as these tests have the character play its steps but
        // never dress it.
        character->AddComponent<SkinSkeletonAnimationHelper>()->animations =
            Engine::Resources::Load<Kestro::Skyrondel::AnimationDictionary>("Skins/Character/animations");
        screen = object->AddComponent<WinScreen>();
        // Counts closes, so a test can tell one close from none or from two.
        WinScreen::OnAfterClose.Add([this] { ++closed; });
        StepFrames(1); // the screen hides on its first frame
    }
    // Passing false to SetParent keeps the child's local placement instead of its place in the
    // world.
    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
        child->SetParent(parent, false);
        return child;
    }
    // Runs until the buttons wake (false after 100 frames); the close wait begins a frame later.
    bool StepUntilClosable() {
        // The button is looked at before each step, so a button that is already awake costs no
        // frame. A caller that wants its tap to count has to step one frame more after this
        // returns true.
        for (int frame = 0; frame < 100; ++frame) {
            if (close->IsInteractable()) return true;
            StepFrames(1);
        }
        return false;
    }
    // Puts count diamonds on the pile and adds the same number to the account, but sets the shown
    // count to 7. The pour has to close that gap: with three diamonds the counter should go from 7
    // to 10.
    void PileUp(int count) {
        for (int i = 0; i < count; ++i) subtotal->Add(Make({1, -2, 0}));
        User::Current().SetDiamondCount(User::Current().DiamondCount() + count);
        User::Current().SetShownCount(7);
    }

    DiamondMultiplier* multiplier = nullptr;
    WinScreen* screen = nullptr;
    Engine::Button* close = nullptr;
    DuplicateDiamondsButton* duplicate = nullptr;
    int closed = 0;
};

// The set of listeners is fixed when Play is called, but whether each still lives is decided when
// its turn comes. The test changes both in between: one listener is added and another destroyed.
TEST_F(WinSequenceTest, AWinCountsAtOnceAndCallsOnlyTheListenersOfItsStartThatStillLive) {
    const int levels = Mapping::Instance()->LevelsFinished();
    std::vector<std::string> heard;
    auto check = WinSequence::Instance().CheckForUnlocks().Subscribe([&] { heard.push_back("check"); });
    auto display = WinSequence::Instance().DisplayUnlocks().Subscribe([&] { heard.push_back("display"); });
    Engine::GameObject::Create("Kept")->AddComponent<UnlockListener>();
    Engine::GameObject* gone = Engine::GameObject::Create("Gone");
    gone->AddComponent<UnlockListener>();

    WinSequence::Instance().Play();
    // Checked before any frame has passed, so the finished level and the streak have to be counted
    // inside Play itself and not in a later step.
    EXPECT_EQ(Mapping::Instance()->LevelsFinished(), levels + 1);
    EXPECT_EQ(multiplier->Wins(), 1);
    // Subscribed after Play but before the check step runs, so this win must leave it out.
    auto late = WinSequence::Instance().CheckForUnlocks().Subscribe([&] { heard.push_back("late"); });
    // Destroyed at once rather than at the end of the frame, so the listener is surely dead when
    // its turn comes.
    Engine::Object::DestroyImmediate(gone);
    ASSERT_TRUE(StepUntilClosable());
    // The check comes before the display, and "late" is missing. The next line shows the same for
    // the banners: "Gone" was registered at the start but is not called.
    EXPECT_EQ(heard, (std::vector<std::string>{"check", "display"}));
    EXPECT_EQ(UnlockListener::heard, std::vector<std::string>{"Kept"});

    // Runs both rounds at once, with no frame stepped. The first two entries are still those of
    // the win. The new ones are all checks in order of subscription, "late" among them, and then
    // the display.
    WinSequence::CheckForNewNotifications();
    EXPECT_EQ(heard, (std::vector<std::string>{"check", "display", "check", "late", "display"})) << "everyone listening now";
}

// Presses the button at three moments: while it is asleep, in the gap between its waking and the
// start of the wait, and during the wait. Only the last may move the sequence on.
TEST_F(WinSequenceTest, OnlyATapOnceTheCloseIsAwaitedGoesOnAndTheStepAfterItRunsAtTheNextPoll) {
    WinSequence::Instance().Play();
    StepFrames(1);
    EXPECT_FALSE(close->Press()) << "asleep until the pile is paid";
    ASSERT_TRUE(StepUntilClosable());
    // Press tells whether the button took the tap, not whether the sequence was listening for it.
    // Here it returns true and the tap still has no effect.
    EXPECT_TRUE(close->Press()) << "awake, but the wait has not begun";
    // Five frames are ample for a remembered tap to show itself. The button staying awake proves
    // that early taps are not kept for the wait.
    StepFrames(5);
    EXPECT_TRUE(close->IsInteractable()) << "that tap did not count";
    ASSERT_TRUE(close->Press());
    // The tap only marks the wait as over. The step that switches both buttons off runs when the
    // sequence polls again, one frame later.
    StepFrames(1);
    EXPECT_FALSE(close->Enabled());
    EXPECT_FALSE(duplicate->Enabled());
    StepFrames(30);
    EXPECT_EQ(closed, 1);
}

// Two things compete with the close here: diamonds still flying from the offer, and a shop opened
// over the screen. The pour must wait for the first and must not be upset by the second.
TEST_F(WinSequenceTest, ThePourWaitsForMultipliedDiamondsEvenWhenTheShopIsOpenedMeanwhile) {
    Engine::GameObject* shop = Engine::GameObject::Create("Shop");
    shop->AddComponent<Kestro::Skyrondel::UI::Skins::SkinShop>();
    // Hidden first, so that the later check of ActiveSelf proves the click opened it.
    shop->SetActive(false);
    auto* shopButton = Engine::GameObject::Create("ShopButton")->AddComponent<Kestro::Skyrondel::UI::SkinShopButton>();
    PileUp(2);
    WinSequence::Instance().Play();
    ASSERT_TRUE(StepUntilClosable());
    // Lets the wait for the close begin, so that the press below counts.
    StepFrames(1);
    // Stands for a video watched to its end. The pile of two is to become six, so four more
    // diamonds set off.
    duplicate->OnComplete(AdType::Video);
    ASSERT_TRUE(close->Press());
    StepFrames(1);
    Engine::UiEventData click;
    shopButton->OnPointerClick(click);
    EXPECT_TRUE(shop->ActiveSelf());
    StepFrames(10);
    // Ten frames on, the four are still in the air and the pile holds its first two. A pour begun
    // now would leave the late arrivals behind.
    EXPECT_TRUE(duplicate->MovingDiamonds());
    EXPECT_EQ(subtotal->Count(), 2u) << "nothing poured while they fly";
    EXPECT_FALSE(close->Enabled());
    StepFrames(90); // the landings, the pour of six and the close
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(subtotal->Count(), 0u);
    EXPECT_EQ(User::Current().ShownCount(), User::Current().DiamondCount()) << "all six reached the counter";
}

// Joins two cases in one run: the wait is ended by code instead of a tap, and one later step
// throws. The rest of the sequence has to finish in spite of both.
TEST_F(WinSequenceTest, AForcedContinuationAtTheCloseRunsTheRestAndAFailingStepIsOnlyLogged) {
    TestSupport::LogCapture log;
    // Started by hand before the win, so the sequence's own call to StartAnimation is the second
    // one and throws.
    screen->AnimationHelper()->StartAnimation(); // the character's start will fail
    PileUp(3);
    WinSequence::Instance().Play();
    ASSERT_TRUE(StepUntilClosable());
    StepFrames(1);
    // Takes the place of the tap, as the close button is never pressed in this test. Like a tap,
    // it takes effect at the next poll.
    WinSequence::Instance().ForceContinue();
    StepFrames(1);
    EXPECT_FALSE(close->Enabled());
    StepFrames(40);
    EXPECT_EQ(closed, 1);
    // The shown count began at 7 and three diamonds were piled up, so 10 means that the whole pour
    // ran although a step had failed.
    EXPECT_EQ(User::Current().ShownCount(), 10);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Win sequence step 6 failed: Animation was already started"));
}

} // namespace
