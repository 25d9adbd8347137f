#pragma once
// One tappable star of a star row; lit stars have full green on their image's colour.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Kestro::Skyrondel::UI::Rating {

class RatingStar : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    Engine::Event<> Clicked;

    void Awake() override;
    void OnPointerClick(Engine::UiEventData& data) override;
    // Sets the green channel to 1 or 0 and keeps the rest of the colour.
    void UpdateStyle(bool active);

private:
    Engine::Ref<Engine::Image> graphic;
};

} // namespace Kestro::Skyrondel::UI::Rating
