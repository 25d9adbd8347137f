#pragma once
// A popup that says why loading the configuration failed. Nothing raises it yet: the start-up
// falls back to the built-in configuration when a download fails.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "modules/configModule/ConfigHandler.h"
#include "screens/Popup.h"

#include <string>

namespace Kestro::Skyrondel::UI::Popups {

class ConfigLoadErrorPopup : public Popup<ConfigLoadErrorPopup> {
public:
    static constexpr float ScaleSeconds = 0.5f;

    // The text for a failed download; a reason outside the four throws ArgumentOutOfRange.
    static std::string MessageFor(const Modules::ConfigModule::ConfigServerHandlerArgs& failure);

    void Awake() override;
    void Appear(const Modules::ConfigModule::ConfigServerHandlerArgs& failure);
    void Close();
    Engine::Text* ErrorMessage() const { return errorMessage.Get(); }

private:
    Engine::RoutineHandle ScaleTo(float scale, bool hideAtEnd);

    Engine::Ref<Engine::Text> errorMessage;
};

} // namespace Kestro::Skyrondel::UI::Popups
