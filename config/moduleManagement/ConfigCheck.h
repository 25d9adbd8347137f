#pragma once
// Refuses a set of sheets that the conversion would fail on part-way, before anything of
// it is converted: a missing sheet, a repeated level or skin id, a skin of negative cost, a game variable the game
// binds that is missing or of another kind, a variable without a default, a condition that
// does not parse or evaluate against the sheet's defaults, an ability that does not parse or
// sets a variable the sheet lacks or a value of another kind, a colour of fewer than three
// numbers, a repeated palette id or no palette 0, a delay of fewer than three parts,
// notification group ids that do not run 0, 1, 2 ... without a gap. A
// downloaded configuration is checked so that most bad ones are replaced by the built-in
// copies before anything has been converted.
#include "modules/configModule/ConfigModule.h"

namespace Kestro::Skyrondel::ModuleManagement {

class ConfigCheck {
public:
    ConfigCheck() = delete;
    // Throws the first problem found (FormatException naming the sheet, or the failure of
    // the conversion function that refused the value).
    static void Verify(Modules::ConfigModule::ConfigModule& module);
};

} // namespace Kestro::Skyrondel::ModuleManagement
