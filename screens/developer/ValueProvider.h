#pragma once
// One editable row of the developer panels: a label, a slider and a text field kept in step.
// Typing a number moves the slider (rounded for a whole-number slider), moving the slider
// writes the field; every change by the player or a value setter raises OnValueChanged.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Engine {
class InputField;
class Slider;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::UI::ColorPallets {

class ValueProvider : public Engine::Behaviour {
public:
    void Awake() override { FindParts(); }
    // The creation step, run once: finds label, slider and field and listens to the two.
    // A row copied under an object that is still being shown runs it before its Awake.
    void FindParts();

    void SliderValueChanged(float value);
    // A text that is no number changes nothing.
    void InputValueChanged(const std::string& text);
    // Slider and field, without raising anything.
    void SetValueWithoutNotify(float value);

    std::int32_t IntValue() const;
    void SetIntValue(std::int32_t value);
    float FloatValue() const;
    void SetFloatValue(float value);

    Engine::Text* Label() const { return label.Get(); }
    Engine::Slider* Slider() const { return slider.Get(); }
    Engine::InputField* InputField() const { return inputField.Get(); }

    Engine::Event<> OnValueChanged;

private:
    void SetClamped(float value);

    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::InputField> inputField;
    bool partsFound = false;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
