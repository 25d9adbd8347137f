#pragma once
// A row of the skins sheet (sheet 1). The skin's id is `id`, not the inherited Id.
#include <cstdint>
#include <string>

#include "modules/configModule/ConfigItem.h"

namespace Kestro::Skyrondel::Config {

class SkinDataTemplate : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    std::int32_t id = 0;
    std::int32_t cost = 0;     // diamonds
    std::string name;
    std::string condition;     // unlock condition; may be empty
    std::string ability;       // an assignment; may be empty
};

} // namespace Kestro::Skyrondel::Config
