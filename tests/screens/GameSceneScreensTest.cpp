// The screens and the HUD controls as the game scene wires them.
#include "gameplay/GameFlowFixture.h"

#include "config/playerdata/SecurePrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopRewardedVideoService.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelNumber.h"
#include "screens/WinScreen.h"
#include "screens/ui/ToggleButton.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxManager.h"

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::MusicManager;
using Kestro::Skyrondel::SfxManager;
using Kestro::Skyrondel::UI::ToggleButton;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using TestSupport::StepFrames;

class GameSceneScreensTest : public GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StepFrames(40); // the first level has come in
        manager = GameManager::Instance();
        for (auto* event : {&GameOverScreen::OnGiveUp, &GameOverScreen::OnSecondChance, &BackToMainDialog::OnAppear,
                            &BackToMainDialog::OnStayInGame, &BackToMainDialog::OnReturnToMain})
            event->Add([this, event] { heard.push_back(event); });
    }

    template <class T>
    static T* At(const char* path) {
        Engine::GameObject* object = Engine::GameObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    int LevelsLoaded() const {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.message.rfind("Loading Level", 0) == 0;
        return count;
    }

    std::vector<const Engine::Event<>*> heard;
};

TEST_F(GameSceneScreensTest, TheGameOverButtonsGiveASecondChanceOrGiveUp) {
    GameOverScreen* screen = GameOverScreen::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->SecondChanceButton(), nullptr);
    ASSERT_NE(screen->GiveUpChanceButton(), nullptr);

    // The video stand-in has a video ready by now and answers "Finished" on the next frame.
    Platform::DesktopRewardedVideoService::SetHeadless(true);
    manager->GameOver();
    EXPECT_TRUE(screen->SecondChanceButton()->Press());
    EXPECT_TRUE(screen->GetGameObject()->ActiveSelf()) << "while the video plays";
    StepFrames(1);
    EXPECT_EQ(heard, std::vector<const Engine::Event<>*>{&GameOverScreen::OnSecondChance});
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelsLoaded(), 1);

    manager->GameOver();
    EXPECT_TRUE(screen->GiveUpChanceButton()->Press());
    EXPECT_EQ(heard.back(), &GameOverScreen::OnGiveUp);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelsLoaded(), 2);
}

TEST_F(GameSceneScreensTest, ThePauseButtonFreezesTheGameUntilTheDialogResumesOrLeaves) {
    auto* pause = At<Engine::Button>("HudCanvas/HudRow/PauseButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(BackToMainDialog::Instance(), nullptr);
    Engine::GameObject* dialog = BackToMainDialog::Instance()->GetGameObject();

    pause->Press();
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    At<Engine::Button>("PopupCanvas/BackToMainDialog/Panel/ResumeButton")->Press();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_EQ(heard, (std::vector<const Engine::Event<>*>{&BackToMainDialog::OnAppear, &BackToMainDialog::OnStayInGame}));

    pause->Press();
    At<Engine::Button>("PopupCanvas/BackToMainDialog/Panel/MenuButton")->Press();
    EXPECT_EQ(heard.back(), &BackToMainDialog::OnReturnToMain);
    EXPECT_EQ(LevelsLoaded(), 2);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(GameSceneScreensTest, TheSwitchesSilenceMusicAndSoundAndAreKept) {
    auto* music = Engine::GameObject::Find("Audio/Music")->GetComponent<Engine::AudioSource>();
    EXPECT_FALSE(music->Mute());
    for (const char* path : {"HudCanvas/HudRow/MusicToggle", "HudCanvas/HudRow/SoundToggle"}) {
        auto* toggle = At<ToggleButton>(path);
        ASSERT_NE(toggle, nullptr) << path;
        Engine::UiEventData release;
        release.pointerEnter = toggle->GetGameObject();
        toggle->OnPointerUp(release);
    }
    EXPECT_FALSE(MusicManager::AllowMusic());
    EXPECT_FALSE(SfxManager::AllowSfx());
    EXPECT_TRUE(music->Mute());
    using Kestro::Skyrondel::Serialization::SecurePrefs;
    EXPECT_FALSE(SecurePrefs::Get(MusicManager::ALLOW_MUSIC_KEY, true));
    EXPECT_FALSE(SecurePrefs::Get(SfxManager::ALLOW_SFX_KEY, true));
}

TEST_F(GameSceneScreensTest, TheEndlessButtonStartsEndlessModeAndGivesItUpRestingBetween) {
    auto* button = At<Engine::Button>("HudCanvas/HudRow/EndlessButton");
    ASSERT_NE(button, nullptr);

    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(manager->IsEndlessMode());
    EXPECT_FALSE(button->Press()) << "resting";
    StepFrames(7);
    EXPECT_TRUE(button->Interactable());

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(heard, std::vector<const Engine::Event<>*>{&GameOverScreen::OnGiveUp});
    EXPECT_TRUE(manager->IsLevelMode());
    EXPECT_EQ(LevelsLoaded(), 2);
    StepFrames(19);
    EXPECT_FALSE(button->Interactable());
    StepFrames(1);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(GameSceneScreensTest, EveryWinFillsTheStreakBarOnTheWinScreenUntilAGiveUpEndsTheStreak) {
    using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
    using Kestro::Skyrondel::UI::Diamonds::LevelNumber;
    using Kestro::Skyrondel::UI::Popups::WinScreen;
    DiamondMultiplier* multiplier = DiamondMultiplier::Instance();
    ASSERT_NE(multiplier, nullptr);
    ASSERT_TRUE(multiplier->GetTransform().IsChildOf(&WinScreen::Instance()->GetTransform()));
    ASSERT_NE(multiplier->ProgressBar(), nullptr);
    std::vector<std::string> numbers;
    for (const auto& label : LevelNumber::Numbers()) numbers.push_back(label ? label->GetComponent<Engine::Text>()->GetText() : "-");
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    for (int win = 1; win <= 2; ++win) {
        manager->Win();
        EXPECT_EQ(multiplier->Wins(), win);
        StepFrames(12);
        EXPECT_EQ(multiplier->ProgressBar()->Value(), win);
        EXPECT_EQ(multiplier->diamondMultiplier->GetText(), std::to_string(multiplier->Factor() + 1));
        StepFrames(80); // the screen has closed and the next level has come in
        ASSERT_TRUE(manager->IsPlaying());
    }
    EXPECT_EQ(multiplier->ProgressBar()->Value(), 2) << "kept while the screen is hidden";
    GameOverScreen::SendGiveUp();
    EXPECT_EQ(multiplier->Wins(), 0);
    EXPECT_EQ(multiplier->ProgressBar()->Value(), 0);
}

} // namespace
