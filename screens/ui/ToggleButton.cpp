/*
 * Loads its state from the secure prefs in Awake and flips it on each accepted pointer release. A
 * flip updates the two objects through EvalState and then raises OnToggle. Nothing here writes the
 * prefs; that is left to the listeners.
 */
#include "screens/ui/ToggleButton.h"

#include "config/playerdata/SecurePrefs.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::UI::ToggleButton;

ENGINE_REFLECT(ToggleButton, "Kestro.Skyrondel.UI.ToggleButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Selectable>()
        .Field("prefsKey", &ToggleButton::prefsKey)
        .Field("isOn", &ToggleButton::isOn)
        .Field("onObject", &ToggleButton::onObject)
        .Field("offObject", &ToggleButton::offObject)
        .Method("EvalState", &ToggleButton::EvalState)
        .InstanceEvent("OnToggle", &ToggleButton::OnToggle);
}

namespace Kestro::Skyrondel::UI {

void ToggleButton::EvalState() {
    if (auto* on = onObject.Get()) on->SetActive(isOn);
    if (auto* off = offObject.Get()) off->SetActive(!isOn);
}

void ToggleButton::Awake() {
    Selectable::Awake();
    // The stored value, or true without one, replaces the isOn set in the scene.
    isOn = Serialization::SecurePrefs::Get(prefsKey, true);
    EvalState();
}

// A press that turned into a drag, or a release away from the button, changes nothing.
void ToggleButton::OnPointerUp(Engine::UiEventData& data) {
    Selectable::OnPointerUp(data);
    const Engine::GameObject* over = data.pointerEnter.Get();
    // The pointer may be over a child such as an icon, so the hierarchy is tested, not identity.
    if (data.dragging || !over || !over->GetTransform().IsChildOf(&GetGameObject()->GetTransform())) return;
    if (!IsInteractable()) return;
    isOn = !isOn;
    EvalState();
    onToggle.Raise(isOn);
}

} // namespace Kestro::Skyrondel::UI
