#pragma once
// A two-state button bound to a stored switch: it starts in the state stored under its key
// (on when nothing is stored), shows onObject while on and offObject while off, and a
// release of the pointer on it flips the state and raises OnToggle with the new one. The
// scene binds OnToggle to whoever keeps the switch.
#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Kestro::Skyrondel::UI {

class ToggleButton : public Engine::Selectable {
public:
    std::string prefsKey;
    bool isOn = true;
    Engine::Ref<Engine::GameObject> onObject;
    Engine::Ref<Engine::GameObject> offObject;

    Engine::Event<bool>& OnToggle() { return onToggle; }
    void EvalState();

    void Awake() override;
    void OnPointerUp(Engine::UiEventData& data) override;

private:
    Engine::Event<bool> onToggle;
};

} // namespace Kestro::Skyrondel::UI
