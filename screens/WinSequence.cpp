#include "screens/WinSequence.h"

#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "framework/tasks/Task.h"
#include "screens/WinScreen.h"

namespace Kestro::Skyrondel {

namespace {
// Notes a click of the close button for as long as the routine that holds it lives.
class CloseClick {
public:
    explicit CloseClick(Engine::Button* button) : button(button) {
        if (button) token = button->OnClick().Add([clicked = clicked] { *clicked = true; });
    }
    ~CloseClick() {
        if (auto* live = button.Get()) live->OnClick().Remove(token);
    }
    CloseClick(const CloseClick&) = delete;
    CloseClick& operator=(const CloseClick&) = delete;
    bool Clicked() const { return *clicked; }

private:
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<bool> clicked = std::make_shared<bool>(false);
    Engine::EventToken token = 0;
};

Engine::Routine ShowAndClose(Engine::Ref<UI::Popups::WinScreen> screen) {
    screen->Show();
    const CloseClick click(screen->CloseButton());
    const double end = Engine::Time::RealtimeExact() + WinSequence::ShowSeconds;
    co_yield Engine::WaitUntil{[&] { return !screen || click.Clicked() || Engine::Time::RealtimeExact() >= end; }};
    if (screen) screen->Close();
}
} // namespace

void WinSequence::Play() {
    auto* screen = UI::Popups::WinScreen::Instance();
    if (!screen) return;
    Utility::Tasks::Task::Start(ShowAndClose(screen));
}

} // namespace Kestro::Skyrondel
