#include "screens/WinSequence.h"

#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Ref.h"
#include "framework/tasks/Task.h"
#include "gameplay/player/Player.h"
#include "screens/WinScreen.h"

namespace Kestro::Skyrondel {

namespace {
Engine::Routine ShowAndClose(Engine::Ref<UI::Popups::WinScreen> screen) {
    screen->Show();
    if (auto* ball = PlayerManagement::Player::Instance()) ball->StartWinAnimation();
    co_yield Engine::WaitForSecondsRealtime{WinSequence::ShowSeconds};
    if (screen) screen->Close();
}
} // namespace

void WinSequence::Play() {
    auto* screen = UI::Popups::WinScreen::Instance();
    if (!screen) return;
    Utility::Tasks::Task::Start(ShowAndClose(screen));
}

} // namespace Kestro::Skyrondel
