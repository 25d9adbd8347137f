#pragma once
// Opens the skin shop on a click; during a win it first lets the win's steps go on, so the
// win screen closes while the shop opens.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Kestro::Skyrondel::UI {

class SkinShopButton : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::UiEventData& data) override;
};

} // namespace Kestro::Skyrondel::UI
