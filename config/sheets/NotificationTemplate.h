#pragma once
// A row of the local notifications sheet (sheet 4).
#include <cstdint>
#include <string>

#include "modules/configModule/ConfigItem.h"

namespace Kestro::Skyrondel::Config {

class NotificationTemplate : public Kestro::Modules::ConfigModule::ConfigItem {
public:
    std::int32_t id = 0;
    std::string title;
    std::string text;
    std::string icon;    // the large icon's name
    std::string delay;   // "hours:minutes:seconds"
    std::int32_t groupId = 0;
    std::string effect;  // the notification's data, e.g. "multiplier"
};

} // namespace Kestro::Skyrondel::Config
