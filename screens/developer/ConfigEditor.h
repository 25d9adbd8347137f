#pragma once
// The developer panel of the game variables: a row per integer or number variable, whose
// change goes through the variable's own value (type check, change event, storage).
#include "screens/developer/VariableRowsEditor.h"

namespace Kestro::Skyrondel::UI::ColorPallets {

class ConfigEditor : public VariableRowsEditor {
protected:
    std::vector<Variable> Variables() const override;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
