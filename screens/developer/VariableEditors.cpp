/*
 * Supplies the rows for two variable panels, one from the config variable container and one by
 * reflection over the mapping object. Both Variables methods return a name, the present value and
 * a setter for each editable entry. A value leaves its Box as an int-or-float variant, and the
 * setter boxes it again on the way back. The setters outlive the loops that build them, so they
 * capture by copy.
 */
#include "screens/developer/ConfigEditor.h"
#include "screens/developer/PrefEditor.h"

#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ConfigVariableContainer.h"
#include "core/reflection/MemberBinding.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::UI::ColorPallets::ConfigEditor;
using Kestro::Skyrondel::UI::ColorPallets::PrefEditor;
using Kestro::Skyrondel::UI::ColorPallets::VariableRowsEditor;

ENGINE_REFLECT(ConfigEditor, "Kestro.Skyrondel.UI.ColorPallets.ConfigEditor", Engine::ModuleNames::Game) {
    type.Base<VariableRowsEditor>();
}

ENGINE_REFLECT(PrefEditor, "Kestro.Skyrondel.UI.ColorPallets.PrefEditor", Engine::ModuleNames::Game) {
    type.Base<VariableRowsEditor>();
}

namespace Kestro::Skyrondel::UI::ColorPallets {

namespace {
using Value = std::variant<std::int32_t, float>;

// Keeps the alternative held, so an integer goes back as an Int32 box and not as a float.
Engine::Box ToBox(const Value& value) {
    return std::holds_alternative<std::int32_t>(value) ? Engine::Box(std::get<std::int32_t>(value))
                                                       : Engine::Box(std::get<float>(value));
}

// An integer or number, else nothing: true/false and every other kind get no row.
std::optional<Value> Editable(const Engine::Box& value) {
    if (value.GetKind() == Engine::Box::Kind::Int32) return Value(value.Get<std::int32_t>());
    if (value.GetKind() == Engine::Box::Kind::Float) return Value(value.Get<float>());
    return std::nullopt;
}
} // namespace

std::vector<VariableRowsEditor::Variable> ConfigEditor::Variables() const {
    using Utility::ConfigInstructions::ConfigHelpers::ConfigVariableContainer;
    std::vector<Variable> variables;
    for (const auto& variable : ConfigVariableContainer::Instance()) {
        // The kind of the value held at this moment decides whether the variable gets a row.
        const std::optional<Value> value = Editable(variable->Value());
        if (!value) continue;
        // Capturing by copy gives each setter its own handle to the variable, instead of a
        // reference that would end with the loop.
        variables.push_back({variable->Name(), *value, [variable](Value changed) { variable->SetValue(ToBox(changed)); }});
    }
    return variables;
}

std::vector<VariableRowsEditor::Variable> PrefEditor::Variables() const {
    using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
    using Utility::Reflection::MemberBinding;
    const Engine::Box mapping = Engine::Box::FromShared(ConfigMapping::Instance());
    std::vector<Variable> variables;
    for (MemberBinding& property : MemberBinding::Generate(
             mapping.Type(), Engine::MemberTypes::Property,
             Engine::BindingFlags::Instance | Engine::BindingFlags::Public | Engine::BindingFlags::NonPublic)) {
        // A row both shows and changes its value, so a property lacking a getter or a setter is
        // left out.
        if (!property.IsReadWrite()) continue;
        // Binding must come before GetValue, which needs an object to read from. The setter then
        // copies the bound property, so it still writes to this mapping after the generated list
        // is gone.
        property.BindTo(mapping);
        const std::optional<Value> value = Editable(property.GetValue());
        if (!value) continue;
        variables.push_back({property.Name(), *value, [property](Value changed) { property.SetValue(ToBox(changed)); }});
    }
    return variables;
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
