#pragma once
// The developer panel that schedules local notifications at once: one typed in (title, text
// and a delay of hours, minutes and seconds), or every configured notification, one second
// apart, so that each can be seen on the device. Opening exists only in development builds.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class InputField;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::UI::ColorPallets {

class NotificationEditor : public Engine::Behaviour {
public:
    // The text fields in order: title, text, hours, minutes, seconds.
    enum Input { TitleInput, TextInput, HoursInput, MinutesInput, SecondsInput };

    void Awake() override;
#ifdef DEBUG_BUILD
    void Open();
#endif

    // Schedules the typed notification, its text as typed; a delay field that is no whole
    // number, or is missing, counts 0. The feedback names the local time it is due.
    void Schedule();
    // Schedules every configured notification with its placeholders filled, the k-th after
    // k seconds. A text whose placeholders cannot be filled is logged and skipped.
    void ScheduleAll();

    const std::vector<Engine::Ref<Engine::InputField>>& Inputs() const { return inputs; }

    // Set in the scene.
    Engine::Ref<Engine::Text> feedback;

private:
    std::vector<Engine::Ref<Engine::InputField>> inputs;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
