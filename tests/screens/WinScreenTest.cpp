// The win dialog: its title, its close and the order the rest of the game hears it in.
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameFlowFixture.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "modules/translation/TranslationEnvironment.h"
#include "platform/skeleton/RecordingSkeletonGraphic.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::SkinSkeletonAnimationHelper;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Kestro::Skyrondel::UI::Popups::WinScreen;
using Kestro::Skyrondel::Utility::UI::WindowState;
using TestSupport::StepFrames;

// Keeps one game manager for the whole test and makes dialogs on demand. The manager is disabled,
// so wins and losses come only from the tests' own calls.
class WinScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFlowTesting::UseLevels({GameFlowTesting::Level(1, 0, 100)}); // the level after the close
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
    }
    // The title text as a translation, and a dialog [Streak, Panel [Title, Close, Character]]
    // made after it.
    WinScreen& MakeScreen(const std::string& title) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the module loads it. The title goes into the JSON unescaped and must not contain
        // quotes or backslashes.
        std::ofstream(environment.StoredFile()) << R"({"content":{"en":{"level_clear":")" << title << R"("}}})";
        auto* module = Engine::GameObject::Create("MODULES")->AddComponent<Kestro::Modules::Translation::TranslationModule>();
        module->SetTranslationModule("KEY", "0.1.0", false, "en");
        module->LoadLanguageData();
        // The module is loaded and registered before the dialog is created, so the title's
        // translation is available whenever the dialog asks for it.
        Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager::Instance().SetModule(module);

        auto* object = Engine::GameObject::Create("WinScreen", Engine::GameObject::TransformKind::Rect);
        Engine::GameObject::Create("Streak", Engine::GameObject::TransformKind::Rect)->SetParent(object, false);
        auto* panel = Engine::GameObject::Create("Panel", Engine::GameObject::TransformKind::Rect);
        panel->SetParent(object, false);
        for (const char* name : {"Title", "Close", "Character"})
            Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect)->SetParent(panel, false);
        // The panel's children are fetched by position, so these indexes must match the order of
        // the names in the loop above.
        panel->GetChild(0)->AddComponent<Engine::Text>();
        panel->GetChild(1)->AddComponent<Engine::Button>();
        skeleton = panel->GetChild(2)->AddComponent<Platform::RecordingSkeletonGraphic>();
        panel->GetChild(2)->AddComponent<SkinSkeletonAnimationHelper>()->animations =
            Engine::Resources::Load<Kestro::Skyrondel::AnimationDictionary>("Skins/Character/animations");
        auto* screen = object->AddComponent<WinScreen>();
        // The first frame also hides the dialog, so callers receive it hidden and must call Show.
        StepFrames(1);
        return *screen;
    }
    // A loss between two wins does not end the row: three rounds still count as three wins. Only
    // giving up starts the count again.
    void Wins(int count) {
        for (int i = 0; i < count; ++i) {
            manager->Win();
            manager->GameOver(); // lets the next win count
        }
    }

    TestSupport::TranslationEnvironment environment;
    TestSupport::LogCapture log;
    GameManager* manager = nullptr;
    Platform::RecordingSkeletonGraphic* skeleton = nullptr;
};

TEST_F(WinScreenTest, TheTitleCountsTheWinsInARowAndAnUnfitTemplateShowsAsItIs) {
    struct Case {
        const char* title;
        int wins;
        bool giveUpFirst;
        const char* shown;
        bool warned;
    };
    // A title without a placeholder is valid and shown without a warning. "{1}" asks for a value
    // that is not supplied and "{0" is never closed; both are shown unchanged, with a warning.
    for (const Case& c : {Case{"Level clear! {0} in a row", 3, false, "Level clear! 3 in a row", false},
                          Case{"Level clear! {0} in a row", 1, true, "Level clear! 1 in a row", false},
                          Case{"Level clear!", 2, false, "Level clear!", false},
                          Case{"Clear {1}", 1, false, "Clear {1}", true},
                          Case{"Clear {0", 1, false, "Clear {0", true}}) {
        SCOPED_TRACE(c.title);
        TestSupport::LogCapture caseLog;
        // The manager and its wins carry over from one case to the next, so the count has to be
        // cleared first.
        GameOverScreen::OnGiveUp.Raise(); // a new run
        if (c.giveUpFirst) {
            // These two wins must be forgotten: if giving up did not clear them, the title would
            // say 3 and not 1.
            Wins(2);
            GameOverScreen::OnGiveUp.Raise();
        }
        // The wins happen before the dialog exists, so the count cannot depend on the dialog
        // having heard them.
        Wins(c.wins);
        WinScreen& screen = MakeScreen(c.title);
        screen.Show();
        EXPECT_EQ(screen.Title()->GetText(), c.shown);
        EXPECT_EQ(caseLog.Contains(Engine::ConsoleSeverity::Warning, "cannot be formatted"), c.warned);
    }
}

// Closing has two stages: OnClose is raised inside the call itself, OnAfterClose only when the
// shrink has finished.
TEST_F(WinScreenTest, ClosingStopsTheCharacterShrinksAfterHalfASecondAndTellsTheGameInOrder) {
    WinScreen& screen = MakeScreen("Clear");
    EXPECT_FALSE(screen.IsShown()) << "hidden on its first frame";
    screen.Close();
    EXPECT_FALSE(screen.IsShown()) << "a close while hidden does nothing";

    screen.Show();
    // Nine frames, 0.5625 s, let the opening finish. The test asserts the open state because the
    // closing times below are counted from there.
    StepFrames(9);
    ASSERT_EQ(screen.State(), WindowState::Open);
    screen.AnimationHelper()->StartAnimation();
    std::vector<std::string> heard;
    WinScreen::OnClose.Add([&] { heard.push_back("close"); });
    // Records whether the dialog is still visible at that moment, which the order of the entries
    // alone would not tell.
    WinScreen::OnAfterClose.Add([&] { heard.push_back(screen.IsShown() ? "after close, shown" : "after close, hidden"); });

    screen.Close();
    EXPECT_EQ(heard, std::vector<std::string>{"close"});
    ASSERT_FALSE(skeleton->calls.empty());
    // The last call to the skeleton must be the closing animation, played once and not looped.
    EXPECT_EQ(skeleton->calls.back(), "play end once");
    EXPECT_EQ(screen.State(), WindowState::Closing);
    screen.Close();
    EXPECT_EQ(heard.size(), 1u) << "a second close does nothing";
    // Eight frames of 0.0625 s are exactly the half second of waiting, so the scale has not
    // changed yet.
    StepFrames(8);
    EXPECT_FLOAT_EQ(screen.GetTransform().LocalScale().x, 1) << "still for half a second";
    // A quarter of a second later the dialog is caught in the middle of its shrink, smaller than 1
    // but not yet gone.
    StepFrames(4);
    EXPECT_LT(screen.GetTransform().LocalScale().x, 1);
    EXPECT_GT(screen.GetTransform().LocalScale().x, 0.01f);
    StepFrames(7);
    // The dialog is still shown while OnAfterClose runs and is hidden only afterwards, so a
    // listener must not take it for hidden already.
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "after close, shown"}));
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(screen.State(), WindowState::Closed);
}

} // namespace
