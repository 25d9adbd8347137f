// The screens and the HUD controls as the game scene wires them.
#include "gameplay/GameFlowFixture.h"

#include "config/playerdata/SecurePrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelNumber.h"
#include "screens/WinScreen.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "engine/ui/Graphic.h"
#include "screens/ui/ToggleButton.h"
#include "screens/ui/ToggleEndlessButton.h"
#include "gameplay/elements/ElementContainer.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxManager.h"

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::MusicManager;
using Kestro::Skyrondel::SfxManager;
using Kestro::Skyrondel::UI::ToggleButton;
using Kestro::Skyrondel::UI::ToggleEndlessButton;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using TestSupport::StepFrames;

// Runs the tests in the real game scene with scripted videos. The fixture logs five screen events
// in one list, so a test can check their order across screens as well as their number.
class GameSceneScreensTest : public GameSceneFlowTest {
protected:
    void SetUp() override {
        // Installed before the base SetUp builds the scene, so the scene's components meet the
        // scripted service from the start.
        videos = std::make_shared<Platform::ScriptedRewardedVideoService>();
        videos->SetAllReady(true);
        Platform::IRewardedVideoService::Install(videos);
        GameSceneFlowTest::SetUp();
        StepFrames(40); // the first level has come in
        manager = GameManager::Instance();
        // The address of an event serves as its identity. The lambda copies the pointer, since the
        // loop variable is gone when the event is raised.
        for (auto* event : {&GameOverScreen::OnGiveUp, &GameOverScreen::OnSecondChance, &BackToMainDialog::OnAppear,
                            &BackToMainDialog::OnStayInGame, &BackToMainDialog::OnReturnToMain})
            event->Add([this, event] { heard.push_back(event); });
    }

    // Gives null both when the path finds no object and when the object lacks the component, so
    // one check covers either case.
    template <class T>
    static T* At(const char* path) {
        Engine::GameObject* object = Engine::GameObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The count includes the level loaded at scene start, so it stands at 1 before a test acts.
    int LevelsLoaded() const {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.message.rfind("Loading Level", 0) == 0;
        return count;
    }

    std::vector<const Engine::Event<>*> heard;
    std::shared_ptr<Platform::ScriptedRewardedVideoService> videos;
};

TEST_F(GameSceneScreensTest, TheGameOverButtonsGiveASecondChanceOrGiveUp) {
    GameOverScreen* screen = GameOverScreen::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->SecondChanceButton(), nullptr);
    ASSERT_NE(screen->GiveUpChanceButton(), nullptr);

    manager->GameOver();
    StepFrames(1);
    EXPECT_TRUE(screen->SecondChanceButton()->Press());
    videos->Answer(Platform::ShowResult::Finished);
    // The list holds just the second chance, and the level count stays at 1 because the same level
    // continues.
    EXPECT_EQ(heard, std::vector<const Engine::Event<>*>{&GameOverScreen::OnSecondChance});
    StepFrames(10);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelsLoaded(), 1);

    manager->GameOver();
    StepFrames(1);
    // No video is answered here: this give-up goes straight through and loads the second level.
    EXPECT_TRUE(screen->GiveUpChanceButton()->Press());
    EXPECT_EQ(heard.back(), &GameOverScreen::OnGiveUp);
    StepFrames(10);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelsLoaded(), 2);
}

TEST_F(GameSceneScreensTest, ThePauseButtonFreezesTheGameUntilTheDialogResumesOrLeaves) {
    auto* pause = At<Engine::Button>("HudCanvas/BackToMainButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(BackToMainDialog::Instance(), nullptr);
    Engine::GameObject* dialog = BackToMainDialog::Instance()->GetGameObject();

    EXPECT_FALSE(pause->Press()) << "out until the first aim";
    // Stands for the player's first aim, which is what brings the pause button in.
    Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager::OnClick.Raise();
    EXPECT_TRUE(pause->Press());
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    // The dialog's button has to work while the time scale is 0, or the game could not be resumed.
    At<Engine::Button>("PopupCanvas/BackToMainDialog/Panel/ResumeButton")->Press();
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    // The game runs again at once, while the dialog takes some frames to go.
    StepFrames(9);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(heard, (std::vector<const Engine::Event<>*>{&BackToMainDialog::OnAppear, &BackToMainDialog::OnStayInGame}));

    EXPECT_TRUE(pause->Press());
    auto* menu = At<Engine::Button>("PopupCanvas/BackToMainDialog/Panel/MenuButton");
    menu->Press();
    // The second press falls in the time the dialog is closing and must not load another level:
    // the first level plus one change makes 2.
    menu->Press();
    EXPECT_EQ(heard.back(), &BackToMainDialog::OnReturnToMain);
    EXPECT_EQ(LevelsLoaded(), 2) << "one level change per opening";
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    StepFrames(9);
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(GameSceneScreensTest, TheSwitchesSilenceMusicAndSoundAndAreKept) {
    auto* music = Engine::GameObject::Find("Audio/Music")->GetComponent<Engine::AudioSource>();
    EXPECT_FALSE(music->Mute());
    for (const char* path : {"HudCanvas/MainMenuButtonContainer/MusicToggle", "HudCanvas/MainMenuButtonContainer/SoundToggle"}) {
        auto* toggle = At<ToggleButton>(path);
        ASSERT_NE(toggle, nullptr) << path;
        // The switch is worked through its pointer-release handler, with the switch itself named
        // as the object under the pointer.
        Engine::UiEventData release;
        release.pointerEnter = toggle->GetGameObject();
        toggle->OnPointerUp(release);
    }
    EXPECT_FALSE(MusicManager::AllowMusic());
    EXPECT_FALSE(SfxManager::AllowSfx());
    EXPECT_TRUE(music->Mute());
    using Kestro::Skyrondel::Serialization::SecurePrefs;
    // The fallback is true, so a setting that was never stored would read as on and fail the
    // check.
    EXPECT_FALSE(SecurePrefs::Get(MusicManager::ALLOW_MUSIC_KEY, true));
    EXPECT_FALSE(SecurePrefs::Get(SfxManager::ALLOW_SFX_KEY, true));
}

TEST_F(GameSceneScreensTest, TheEndlessButtonStartsEndlessModeAndGivesItUpRestingBetween) {
    auto* button = At<Engine::Button>("HudCanvas/MainMenuButtonContainer/EndlessButton");
    // The same object carries both: the button takes the press, and this component keeps the rest
    // period.
    auto* toggle = At<ToggleEndlessButton>("HudCanvas/MainMenuButtonContainer/EndlessButton");
    ASSERT_NE(button, nullptr);

    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(manager->IsEndlessMode());
    EXPECT_FALSE(button->Press()) << "resting";
    // Six frames fall short of 0.4 s and the seventh passes it, which pins the rest to a single
    // frame.
    StepFrames(6);
    EXPECT_TRUE(toggle->Resting());
    StepFrames(1);
    EXPECT_TRUE(button->Interactable()) << "after 0.4 s";

    // The same button now works the other way: it raises the give-up, returns to level mode and
    // loads the second level.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(heard, std::vector<const Engine::Event<>*>{&GameOverScreen::OnGiveUp});
    EXPECT_TRUE(manager->IsLevelMode());
    EXPECT_EQ(LevelsLoaded(), 2);
    // Giving up rests longer than starting: 19 frames are still short of 1.2 s and the twentieth
    // reaches it.
    StepFrames(19);
    EXPECT_TRUE(toggle->Resting());
    StepFrames(1);
    EXPECT_FALSE(toggle->Resting()) << "after 1.2 s";
    // The rest has ended, but the incoming level still holds the button back, so these are two
    // separate conditions. Twenty more frames make 40 since the press, as many as SetUp gives the
    // first level.
    EXPECT_FALSE(button->Interactable()) << "the new level is still coming in";
    StepFrames(20);
    EXPECT_TRUE(button->Interactable());
}

// Pressed while a level comes in, on the win screen or under the game-over screen, the
// button changes nothing: the game goes on as without the press.
TEST_F(GameSceneScreensTest, TheEndlessButtonWaitsOutALevelChangeAWinAndTheGameOverScreen) {
    using Kestro::Skyrondel::Elements::ElementContainer;
    auto* button = At<Engine::Button>("HudCanvas/MainMenuButtonContainer/EndlessButton");
    ASSERT_NE(button, nullptr);
    // One situation in which the button must do nothing. The lambdas below capture nothing, so
    // they convert to the plain function pointer and get the manager as an argument.
    struct Moment {
        const char* name;
        void (*bringAbout)(GameManager&);
        // Marks the case that needs a running endless game first; the loop starts one by pressing
        // the button.
        bool endless;
        bool won = false;
    };
    // The win sends the menu row away (a give-up brings it back), so the endless run comes first.
    const Moment moments[]{
        {"an endless run's game-over screen", [](GameManager& game) { game.GameOver(); }, true},
        {"a level change's first quarter second", [](GameManager&) { GameOverScreen::SendGiveUp(); }, false},
        {"the win screen",
         [](GameManager& game) {
             Kestro::Skyrondel::Elements::ElementContainer::Instance()->Clear(); // the last element went
             game.Win();
         },
         false, true},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        if (moment.endless) {
            ASSERT_TRUE(button->Press());
            // Ten frames outlast the 0.4 s rest after the press, so the refusal tested below comes
            // from the game-over screen and not from resting.
            StepFrames(10);
        }
        heard.clear();
        moment.bringAbout(*manager);
        StepFrames(1);
        EXPECT_FALSE(button->Interactable());
        EXPECT_FALSE(button->Press());
        if (!moment.endless) {
            const int endlessStarts = Printed("===ENDLESS===");
            // Goes past the button straight to the manager, which must refuse by itself. The
            // unchanged count of printed lines shows that no endless run began.
            manager->StartEndless();
            EXPECT_EQ(Printed("===ENDLESS==="), endlessStarts) << "the game refuses it as well";
            if (moment.won) ASSERT_TRUE(TapWinScreenClose());
            // Long enough for the slowest case, the win, where the screen has to close before the
            // next level comes in.
            StepFrames(400); // the win screen has closed and the next level has come in
            EXPECT_TRUE(manager->IsLevelMode());
            EXPECT_TRUE(manager->IsPlaying());
            // Elements left over from an endless start would raise this count above the level's
            // single one.
            EXPECT_EQ(ElementContainer::Instance()->Elements().size(), 1u) << "the level's own element only";
        } else {
            // In endless mode the button's usual effect is a give-up, so an empty list shows that
            // the press was ignored.
            EXPECT_TRUE(heard.empty()) << "no give-up but the screen's own";
            GameOverScreen::Instance()->GiveUp();
            EXPECT_EQ(heard, std::vector<const Engine::Event<>*>{&GameOverScreen::OnGiveUp});
            // Brings the next level in before the following case begins.
            StepFrames(100);
        }
    }
}

TEST_F(GameSceneScreensTest, EveryWinFillsTheStreakBarOnTheWinScreenUntilAGiveUpEndsTheStreak) {
    using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
    using Kestro::Skyrondel::UI::Diamonds::LevelNumber;
    using Kestro::Skyrondel::UI::Popups::WinScreen;
    DiamondMultiplier* multiplier = DiamondMultiplier::Instance();
    ASSERT_NE(multiplier, nullptr);
    // The streak bar belongs to the win screen, yet its Instance is available while that screen is
    // still hidden.
    ASSERT_TRUE(multiplier->GetTransform().IsChildOf(&WinScreen::Instance()->GetTransform()));
    ASSERT_NE(multiplier->ProgressBar(), nullptr);
    std::vector<std::string> numbers;
    // A missing label becomes "-", so a gap shows up in the comparison instead of crashing the
    // test.
    for (const auto& label : LevelNumber::Numbers()) numbers.push_back(label ? label->GetComponent<Engine::Text>()->GetText() : "-");
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    for (int win = 1; win <= 2; ++win) {
        manager->Win();
        // The win is counted within the call to Win, but the bar gets 20 frames to fill before its
        // value is compared.
        EXPECT_EQ(multiplier->Wins(), win);
        StepFrames(20);
        EXPECT_EQ(multiplier->ProgressBar()->Value(), win);
        // The label reads one more than Factor(): a factor of 1 would show as "2".
        EXPECT_EQ(multiplier->diamondMultiplier->GetText(), std::to_string(multiplier->Factor() + 1));
        ASSERT_TRUE(TapWinScreenClose());
        StepFrames(80); // the screen has closed and the next level has come in
        ASSERT_TRUE(manager->IsPlaying());
    }
    EXPECT_EQ(multiplier->ProgressBar()->Value(), 2) << "kept while the screen is hidden";
    GameOverScreen::SendGiveUp();
    // No frame is stepped after the give-up, so count and bar must both drop to 0 at once, without
    // the filling seen after a win.
    EXPECT_EQ(multiplier->Wins(), 0);
    EXPECT_EQ(multiplier->ProgressBar()->Value(), 0);
}

// The screens look their parts up in the scene, so moving or reordering objects could hand them
// the wrong one without an error. Comparing names and parents catches that.
TEST_F(GameSceneScreensTest, TheScreensHoldTheirPartsInTheOrderTheyLookThemUpIn) {
    using Kestro::Skyrondel::UI::Popups::WinScreen;
    WinScreen* win = WinScreen::Instance();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Panel()->GetGameObject()->Name(), "Panel");
    EXPECT_EQ(win->Title()->GetGameObject()->Name(), "Title");
    ASSERT_NE(win->AnimationHelper(), nullptr);
    EXPECT_TRUE(win->AnimationHelper()->GetTransform().IsChildOf(win->Panel()));
    EXPECT_EQ(win->CloseButton()->GetGameObject()->Name(), "CloseButton");
    ASSERT_NE(win->AdButton(), nullptr);
    EXPECT_NE(win->AdButton()->GetComponent<Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton>(), nullptr)
        << "the video button is the offer's own";
    EXPECT_EQ(win->CloseButton()->OnClick().Count(), 0u) << "the win sequence hears it; nothing closes on it";
    ASSERT_NE(win->Audio(), nullptr);
    EXPECT_TRUE(win->Audio()->PlayOnAwake());

    GameOverScreen* lost = GameOverScreen::Instance();
    EXPECT_EQ(lost->SecondChanceButton()->GetGameObject()->Name(), "SecondChanceButton");
    EXPECT_EQ(lost->GiveUpChanceButton()->GetGameObject()->Name(), "GiveUpButton");
    // The game-over screen swings the parent of this button, so the parent has to be the holder
    // made for it.
    EXPECT_EQ(lost->SecondChanceButton()->GetTransform().Parent()->GetGameObject()->Name(), "SecondChanceHolder");
    EXPECT_NE(lost->loseSound.Get(), nullptr);
    EXPECT_NE(lost->giveUpSound.Get(), nullptr);

    // Passing true includes hidden graphics. A graphic that took the pointer here would catch
    // touches meant for what lies beneath the start screen.
    for (const char* path : {"HudCanvas/StartScreen", "HudCanvas/StartScreen/TutorialHint"})
        for (auto* graphic : Engine::GameObject::Find(path)->GetComponentsInChildren<Engine::Graphic>(true))
            EXPECT_FALSE(graphic->RaycastTarget()) << path << " takes no pointer";
    // Hidden buttons are included, which is how the placeholder, last in the row, is found at all.
    // The check for an empty list comes first because back() needs an element.
    auto buttons = Engine::GameObject::Find("HudCanvas/MainMenuButtonContainer")->GetComponentsInChildren<Engine::Button>(true);
    ASSERT_FALSE(buttons.empty());
    EXPECT_FALSE(buttons.back()->GetGameObject()->ActiveSelf()) << "the placeholder stays hidden";
    EXPECT_EQ(buttons.back()->OnClick().Count(), 0u);
}

} // namespace
