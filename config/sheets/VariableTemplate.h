#pragma once
// A row of the game variables sheet (sheet 3).
#include <string>

#include "modules/configModule/ConfigItem.h"

namespace Kestro::Skyrondel::Config {

class VariableTemplate : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    std::string name;
    std::string description;
    std::string standard; // the default value as text
};

} // namespace Kestro::Skyrondel::Config
