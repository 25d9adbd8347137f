// The pause dialog and button, the title overlay and the menu row.
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "gameplay/GameFlowFixture.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "modules/configModule/ConfigHandler.h"
#include "screens/BackToMainButton.h"
#include "screens/BackToMainDialog.h"
#include "screens/ConfigLoadErrorPopup.h"
#include "screens/GameOverScreen.h"
#include "screens/MainMenuButtonContainer.h"
#include "screens/SkinShop.h"
#include "screens/StartScreen.h"
#include "screens/ui/TutorialAnimator.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager;
using Kestro::Skyrondel::UI::TutorialAnimator;
using Kestro::Skyrondel::UI::Popups::BackToMainButton;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::ConfigLoadErrorPopup;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Kestro::Skyrondel::UI::Popups::MainMenuButtonContainer;
using Kestro::Skyrondel::UI::Popups::StartScreen;
using TestSupport::StepFrames;

// Sets up a dialog and a log of its three events. The listeners are added after the dialog exists,
// and each entry records the state at the moment of the event, so the tests can check order as
// well as number.
class PauseTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        UseLevels({Level(1, 0, 100)});
        MakeManagers().SetEnabled(false);
        dialog = Engine::GameObject::Create("Dialog")->AddComponent<BackToMainDialog>();
        // The time scale in the text shows on which side of the freeze an event falls: "appear" is
        // heard at 1, before the game stops, and "stay" at 0, before it runs again.
        BackToMainDialog::OnAppear.Add([this] { heard.push_back("appear at " + std::to_string(Engine::Time::TimeScale())); });
        BackToMainDialog::OnStayInGame.Add([this] { heard.push_back("stay at " + std::to_string(Engine::Time::TimeScale())); });
        BackToMainDialog::OnReturnToMain.Add([this] { heard.push_back("return, levels " + std::to_string(Printed("=== START ==="))); });
    }
    bool Shown() const { return dialog->GetGameObject()->ActiveSelf(); }

    BackToMainDialog* dialog = nullptr;
    std::vector<std::string> heard;
};

// The dialog must ignore a repeated choice, animate while game time stands still, and survive
// being reopened halfway through its shrink.
TEST_F(PauseTest, TheDialogFreezesTheGameAndEachChoiceActsOncePerOpening) {
    EXPECT_FALSE(Shown());
    dialog->Appear();
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    // Nine frames of 0.0625 s make 0.5625 s, enough for the dialog to reach full size although the
    // time scale is 0.
    StepFrames(9);
    EXPECT_FLOAT_EQ(dialog->GetTransform().LocalScale().x, 1) << "grows on real time";
    dialog->Close();
    dialog->Close();
    // Game time runs again as soon as Close returns, without waiting for the shrink to end.
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    StepFrames(3);
    dialog->Appear(); // 0.2 s into the shrink
    StepFrames(9);
    EXPECT_TRUE(Shown()) << "the earlier shrink no longer hides it";
    dialog->BackToMain();
    // The second call must be dropped, or the list below would hold two "return" entries.
    dialog->BackToMain();
    StepFrames(9);
    EXPECT_FALSE(Shown());
    // Two openings give four entries, although each choice was called twice. "levels 0" means no
    // start line had been printed when the return was announced.
    EXPECT_EQ(heard, (std::vector<std::string>{"appear at 1.000000", "stay at 0.000000", "appear at 1.000000",
                                               "return, levels 0"}));
}

// Adds a pause button beside the dialog. Button and pause component sit on one object, which is
// placed outside before its first frame, so any move in starts from a known position.
class PauseButtonTest : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Pause");
        button = object->AddComponent<Engine::Button>();
        pause = object->AddComponent<BackToMainButton>();
        object->GetTransform().SetPosition(BackToMainButton::OUTSIDE);
        StepFrames(1);
    }
    float X() const { return pause->GetTransform().Position().x; }

    Engine::Button* button = nullptr;
    BackToMainButton* pause = nullptr;
};

// Being interactable switches at once with the event, while the position follows over the next
// frames. The test therefore checks the first without stepping and the second after a counted
// number of frames.
TEST_F(PauseButtonTest, ItComesInAtTheFirstAimAndGoesOutAtAWinOrALoss) {
    manager->CallStart();
    EXPECT_FALSE(pause->IsInteractable()) << "the first level start is dropped";
    PlayerPathPredictionManager::OnClick.Raise();
    EXPECT_TRUE(pause->IsInteractable());
    StepFrames(2);
    // Two frames are 0.125 s, so the button has covered an eighth of SPEED, measured from OUTSIDE.
    EXPECT_FLOAT_EQ(X(), BackToMainButton::OUTSIDE.x + 2 * 0.0625f * BackToMainButton::SPEED);
    StepFrames(2);
    // The comparison is exact, so the move must end on the target itself and not overshoot by part
    // of a step. Four frames cover at most a quarter of SPEED, which is therefore enough for the
    // whole way.
    EXPECT_EQ(pause->GetTransform().Position(), BackToMainButton::INSIDE) << "stops exactly";

    manager->GameOver();
    // No frame has passed since the loss: the button stops taking presses before it starts to
    // slide.
    EXPECT_FALSE(pause->IsInteractable());
    StepFrames(2);
    EXPECT_FLOAT_EQ(X(), BackToMainButton::INSIDE.x - 2 * 0.0625f * BackToMainButton::SPEED) << "the same speed out";
    // After a loss a level start alone brings the button back, unlike the very first start above.
    manager->CallStart();
    EXPECT_TRUE(pause->IsInteractable());
    manager->Win();
    StepFrames(3);
    EXPECT_FALSE(pause->IsInteractable());

    Engine::Time::SetTimeScale(0);
    const float frozen = X();
    StepFrames(3);
    EXPECT_EQ(X(), frozen);
}

TEST_F(PauseButtonTest, AReturnToTheMenuKeepsItOutUntilTheNextAim) {
    PlayerPathPredictionManager::OnClick.Raise();
    dialog->Appear();
    EXPECT_FALSE(pause->IsInteractable());
    dialog->BackToMain();
    // After a return to the menu a level start must not bring the button in, because the title is
    // showing; only an aim does.
    manager->CallStart();
    EXPECT_FALSE(pause->IsInteractable());
    PlayerPathPredictionManager::OnClick.Raise();
    EXPECT_TRUE(pause->IsInteractable());
    Engine::Object::DestroyImmediate(pause->GetGameObject());
    PlayerPathPredictionManager::OnClick.Raise(); // reaches no freed button
}

TEST_F(PauseButtonTest, TheShopSendsItOutAndTheNextAimBringsItBack) {
    using Kestro::Skyrondel::UI::Skins::SkinShop;
    PlayerPathPredictionManager::OnClick.Raise(); // dropped: the first change after the first frame
    PlayerPathPredictionManager::OnClick.Raise();
    // An assertion and not an expectation: if the button had never come in, the two checks for
    // "out" below would pass without proving anything.
    ASSERT_TRUE(pause->IsInteractable());
    SkinShop::OnOpen.Raise();
    EXPECT_FALSE(pause->IsInteractable()) << "out while the shop is open";
    SkinShop::OnClose.Raise();
    EXPECT_FALSE(pause->IsInteractable()) << "still out after the shop closed";
    PlayerPathPredictionManager::OnClick.Raise();
    EXPECT_TRUE(pause->IsInteractable()) << "in at the next aim";
}

// Builds the title, the tutorial hint and a row of two buttons, then runs one frame. The three
// react to the same events without knowing each other, so the tests raise the events and look at
// all of them.
class MenuTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        UseLevels({Level(1, 0, 100)});
        MakeManagers().SetEnabled(false);
        Engine::GameObject* canvas = TestSupport::CanvasRoot("Hud");
        title = TestSupport::UiBox(canvas, "Title", {270, 700}, {540, 200})->AddComponent<StartScreen>();
        hint = Engine::GameObject::Create("Hint")->AddComponent<TutorialAnimator>();
        Engine::GameObject* row = TestSupport::UiBox(canvas, "Row", {270, 100}, {200, 60});
        // The order matters: the placeholder becomes child 1 of the row, and the first test looks
        // it up by that index.
        for (const char* name : {"Music", "Placeholder"}) TestSupport::UiBox(row, name, {50, 30}, {50, 50})->AddComponent<Engine::Button>();
        menu = row->AddComponent<MainMenuButtonContainer>();
        StepFrames(1);
    }
    bool TitleShown() const { return title->GetGameObject()->ActiveSelf(); }
    bool RowShown() const { return menu->GetGameObject()->ActiveSelf(); }

    StartScreen* title = nullptr;
    TutorialAnimator* hint = nullptr;
    MainMenuButtonContainer* menu = nullptr;
};

TEST_F(MenuTest, TheFirstAimSendsTitleAndRowAwayAndAGiveUpBringsThemBack) {
    EXPECT_FALSE(menu->GetTransform().GetChild(1)->GetGameObject()->ActiveSelf()) << "the placeholder is hidden";
    PlayerPathPredictionManager::OnClick.Raise();
    StepFrames(1);
    EXPECT_FALSE(hint->Enabled());
    StepFrames(2);
    // Two frames after the first make 0.125 s, short of the 0.2 s the move takes, so both are
    // still visible on their way out. Three more make 0.3125 s, and both are hidden.
    EXPECT_TRUE(TitleShown());
    EXPECT_TRUE(RowShown());
    StepFrames(3); // 0.2 s after the first frame after the aim
    EXPECT_FALSE(TitleShown());
    EXPECT_FALSE(RowShown());
    PlayerPathPredictionManager::OnClick.Raise(); // the row is hidden: nothing
    StepFrames(1);

    // Title and row are inactive at this point, so their listeners must stay registered while
    // hidden. All three are back before another frame runs.
    GameOverScreen::OnGiveUp.Raise();
    EXPECT_TRUE(TitleShown());
    EXPECT_TRUE(RowShown());
    EXPECT_TRUE(hint->Enabled());
    // Five frames are 0.3125 s, the first count past 0.3 s; the sixth is the end frame.
    StepFrames(6); // 0.3 s and the end frame
    EXPECT_EQ(title->GetTransform().Position(), title->StartPos());
    EXPECT_EQ(menu->GetTransform().Position(), menu->StartPos());
}

// Here the row is moved by direct calls and not by an event, which is why the title does not
// follow.
TEST_F(MenuTest, TheWinSequencesMovesBringTheRowBackAndSendItAway) {
    menu->GetGameObject()->SetActive(false);
    menu->Restore();
    StepFrames(5);
    EXPECT_EQ(menu->GetTransform().Position(), menu->StartPos());
    menu->StartMoveAway();
    StepFrames(5);
    EXPECT_FALSE(RowShown());
    EXPECT_TRUE(TitleShown()) << "the title stays where it is";
}

TEST(ConfigLoadErrorPopup, SaysWhyTheDownloadFailed) {
    using Kestro::Modules::ConfigModule::ConfigServerHandlerArgs;
    using Kestro::Modules::ConfigModule::ServerFailReasons;
    ConfigServerHandlerArgs failure;
    // The braces check that the server's text is passed through untouched and not read as a format
    // pattern. Only the Various reason shows this text; the other three have fixed messages.
    failure.Response = "Server says {no}";
    for (auto [reason, text] : std::vector<std::pair<ServerFailReasons, std::string>>{
             {ServerFailReasons::ConnectionTimeOut, "Timed out"},
             {ServerFailReasons::ApiTokenInvalid, "Invalid API token"},
             {ServerFailReasons::Various, "Server says {no}"},
             {ServerFailReasons::NoConfigsAvailable, "No config files found"}}) {
        failure.Reasons = reason;
        EXPECT_EQ(ConfigLoadErrorPopup::MessageFor(failure), text);
    }
    // The cast makes a reason that has no message. MessageFor must throw for it and not return an
    // empty text.
    failure.Reasons = static_cast<ServerFailReasons>(4);
    EXPECT_THROW(ConfigLoadErrorPopup::MessageFor(failure), Engine::ArgumentOutOfRangeException);
}

} // namespace
