#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged; its graphic (a check
// mark) fades in when it turns on and out when it turns off (shown at once at its start). In a group, turning one on turns the others off, and unless the
// group allows it the one that is on cannot be switched off.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns the other toggles of the group off.
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static constexpr float CheckFadeSeconds = 0.1f; // real seconds

    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool>& OnValueChanged() { return onValueChanged; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(UiEventData& data) override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic(bool instant);

    bool isOn = true;
    Event<bool> onValueChanged;
};

} // namespace Engine
