/*
 * Builds a panel of slider rows by copying the first child of a container once per variable and
 * wiring each copy to write its variable back. The panel hides itself in Awake; in debug builds
 * Open activates it and OnEnable then calls RebuildRows, so the rows show the values current at
 * that moment. A subclass supplies the list through Variables, and the providers built last are
 * kept in `rows`.
 */
#include "screens/developer/VariableRowsEditor.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCopy.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/developer/ValueProvider.h"

using Kestro::Skyrondel::UI::ColorPallets::VariableRowsEditor;

ENGINE_REFLECT(VariableRowsEditor, "Kestro.Skyrondel.UI.ColorPallets.VariableRowsEditor", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("valueProviderContainer", &VariableRowsEditor::valueProviderContainer)
#ifdef DEBUG_BUILD
        .Method("Open", &VariableRowsEditor::Open)
#endif
        ;
}

namespace Kestro::Skyrondel::UI::ColorPallets {

void VariableRowsEditor::Awake() { GetGameObject()->SetActive(false); }

#ifdef DEBUG_BUILD
void VariableRowsEditor::OnEnable() { RebuildRows(); }

void VariableRowsEditor::Open() { GetGameObject()->SetActive(true); }
#endif

void VariableRowsEditor::RebuildRows() {
    Engine::Transform* container = valueProviderContainer.Get();
    if (!container || container->ChildCount() == 0) return;
    Engine::GameObject* rowTemplate = container->GetChild(0)->GetGameObject();
    // Copied before the old rows go: an object marked for destruction reads as gone to the
    // references that a copy takes over.
    std::vector<Engine::GameObject*> old;
    // The children are listed before any copy joins the container, so the loop at the end destroys
    // just these, the template row among them.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) old.push_back(container->GetChild(i)->GetGameObject());
    rows.clear();
    for (Variable& variable : Variables()) {
        Engine::GameObject* copy = Engine::Instantiate(*rowTemplate, container);
        copy->SetName(variable.name);
        copy->SetActive(true);
        for (Engine::Behaviour* behaviour : copy->GetComponentsInChildren<Engine::Behaviour>(true)) behaviour->SetEnabled(true);
        auto* row = copy->GetComponent<ValueProvider>();
        if (!row) continue;
        row->FindParts();
        if (Engine::Text* label = row->Label()) label->SetText(variable.name);
        if (Engine::Slider* slider = row->Slider()) {
            slider->SetMinValue(-RowLimit);
            slider->SetMaxValue(RowLimit);
            slider->SetWholeNumbers(std::holds_alternative<std::int32_t>(variable.value));
        }
        const bool whole = std::holds_alternative<std::int32_t>(variable.value);
        // The value is set without notifying and before the handler is added, so filling a row
        // does not write its variable back.
        row->SetValueWithoutNotify(whole ? static_cast<float>(std::get<std::int32_t>(variable.value)) : std::get<float>(variable.value));
        // The handler outlives this loop, so it owns the moved write function and a reference that
        // reads null once the row is gone. `whole` fixes the type when the row is built: an
        // integer variable is written back as an int32, a float one as a float.
        row->OnValueChanged.Add([self = Engine::Ref<ValueProvider>(row), write = std::move(variable.write), whole] {
            if (!self) return;
            if (whole)
                write(self->IntValue());
            else
                write(self->FloatValue());
        });
        rows.emplace_back(row);
    }
    for (Engine::GameObject* object : old) Engine::Object::Destroy(object);
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
