/*
 * Keeps a slider and a text field showing one value, with the slider as the place where it is
 * stored. Edits by the player arrive through the two listeners, and edits by code through the
 * setters, which clamp first. Each path updates the other control silently and then raises
 * OnValueChanged once. FindParts must run before any of this has an effect.
 */
#include "screens/developer/ValueProvider.h"

#include "engine/base/TextForm.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::ColorPallets::ValueProvider;

ENGINE_REFLECT(ValueProvider, "Kestro.Skyrondel.UI.ColorPallets.ValueProvider", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::ColorPallets {

void ValueProvider::FindParts() {
    // Without this check a second call, such as the one from Awake, would subscribe the listeners
    // twice.
    if (partsFound) return;
    partsFound = true;
    label = GetComponentInChildren<Engine::Text>(true);
    slider = GetComponentInChildren<Engine::Slider>(true);
    inputField = GetComponentInChildren<Engine::InputField>(true);
    if (auto* s = slider.Get()) Listen(s->OnValueChanged(), ENGINE_BIND(this, ValueProvider, SliderValueChanged));
    if (auto* field = inputField.Get()) Listen(field->OnValueChanged(), ENGINE_BIND(this, ValueProvider, InputValueChanged));
}

void ValueProvider::SliderValueChanged(float value) {
    // The field shows two decimals, so 0.456 reads "0.46" while the slider keeps 0.456. Notifying
    // here would parse the rounded text back into the slider.
    if (auto* field = inputField.Get()) field->SetTextWithoutNotify(fmt::format("{:.2f}", value));
    OnValueChanged.Raise();
}

void ValueProvider::InputValueChanged(const std::string& text) {
    float value = 0;
    if (!Engine::TryParseFloat(text, value)) return;
    Engine::Slider* s = slider.Get();
    if (!s) return;
    // Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2. The field
    // keeps the text as typed.
    if (s->WholeNumbers()) value = std::nearbyint(value);
    s->SetValueWithoutNotify(value);
    OnValueChanged.Raise();
}

void ValueProvider::SetValueWithoutNotify(float value) {
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(value);
    if (auto* field = inputField.Get()) field->SetTextWithoutNotify(Engine::ToText(value));
}

std::int32_t ValueProvider::IntValue() const {
    const Engine::Slider* s = slider.Get();
    // Rounds instead of cutting off, so 2.7 gives 3; a row without a slider gives 0.
    return s ? static_cast<std::int32_t>(std::nearbyint(s->Value())) : 0;
}

float ValueProvider::FloatValue() const {
    const Engine::Slider* s = slider.Get();
    return s ? s->Value() : 0.0f;
}

// The value passes through float, so integers beyond 16,777,216 may lose their last digits.
void ValueProvider::SetIntValue(std::int32_t value) { SetClamped(static_cast<float>(value)); }

void ValueProvider::SetFloatValue(float value) { SetClamped(value); }

void ValueProvider::SetClamped(float value) {
    const Engine::Slider* s = slider.Get();
    // Both controls are required; with either one missing, nothing is set and no event is raised.
    if (!s || !inputField) return;
    // The lower bound first, as the slider's own clamp does.
    value = value < s->MinValue() ? s->MinValue() : (value > s->MaxValue() ? s->MaxValue() : value);
    SetValueWithoutNotify(value);
    OnValueChanged.Raise();
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
