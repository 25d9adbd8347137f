#pragma once
// The date-time texts configuration servers send: "YYYY-MM-DD HH:MM:SS" with an optional
// fraction of a second, read as local time, and ISO 8601 "YYYY-MM-DDTHH:MM:SS" with an
// optional fraction and an optional zone ("Z", "+HH", "+HHMM", "+HH:MM"), local time when
// it has none. Any other text is no date.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestro::Modules::ConfigModule::Server {

class ServerDateTime {
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC (fraction dropped); none for a text that
    // is not one of the forms or names no real date and time.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

} // namespace Kestro::Modules::ConfigModule::Server
