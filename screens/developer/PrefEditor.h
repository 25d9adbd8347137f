#pragma once
// The developer panel of the variable mapping: a row per integer or number property of the
// mapping object, public or not, read from and written to it.
#include "screens/developer/VariableRowsEditor.h"

namespace Kestro::Skyrondel::UI::ColorPallets {

class PrefEditor : public VariableRowsEditor {
protected:
    std::vector<Variable> Variables() const override;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
