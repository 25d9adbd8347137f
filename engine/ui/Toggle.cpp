/*
 * Holds an on/off flag per toggle and lets a group keep at most one of its members on. A toggle
 * joins its group in Awake and leaves it in OnDestroy. Switching one on makes the group switch the
 * others off, and each of those calls consults the group again, so the new flag must be stored
 * before the group is told.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

ENGINE_REFLECT(Engine::ToggleGroup, "Engine.ToggleGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().Field("allowSwitchOff", &Engine::ToggleGroup::allowSwitchOff);
}

ENGINE_REFLECT(Engine::Toggle, "Engine.Toggle", Engine::ModuleNames::Engine) {
    type.Base<Engine::Selectable>()
        .Property("isOn", &Engine::Toggle::IsOn, &Engine::Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Engine::Toggle::graphic)
        .Field("group", &Engine::Toggle::group)
        .InstanceEvent("onValueChanged", &Engine::Toggle::OnValueChanged);
}

namespace Engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
    // Joining twice leaves a single entry.
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& t) { return t.Refers(&toggle); }))
        toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return t.Refers(&toggle); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Iterates over a copy, so toggles that join or leave during the calls cannot invalidate the
    // loop.
    const auto snapshot = toggles;
    for (const auto& other : snapshot)
        if (other && other.Get() != &toggle) other->SetIsOn(false);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* joined = group.Get()) {
        joined->Register(*this);
        // When several members start on, each one that wakes switches off those already
        // registered.
        if (isOn) joined->NotifyToggleOn(*this);
    }
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* joined = group.Get()) joined->Unregister(*this);
}

void Toggle::OnPointerClick(UiEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // Stored first so that AnyTogglesOn counts this toggle correctly: the others see it on and may
    // go off, and when it was the last one on, the group finds none and the flag is put back
    // below.
    isOn = value;
    if (ToggleGroup* joined = group.Get(); joined && IsActiveAndEnabled()) {
        // The last one on stays on unless the group allows none.
        if (isOn || (!joined->AnyTogglesOn() && !joined->allowSwitchOff)) {
            isOn = true;
            joined->NotifyToggleOn(*this);
        }
    }
    // Asked to go off but kept on by the group: nothing changed, so there is no fade and no event.
    if (!value && isOn) return;
    ShowGraphic(false);
    if (notify) onValueChanged.Raise(isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* shown = graphic.Get()) shown->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0 : CheckFadeSeconds);
}

} // namespace Engine
