#pragma once
// The date-time texts configuration servers send: "YYYY-MM-DD HH:MM:SS" with an optional
// fraction of a second, read as local time, and ISO 8601 "YYYY-MM-DDTHH:MM:SS" with an
// optional fraction and an optional zone ("Z", "+HH", "+HHMM", "+HH:MM"), local time when
// it has none. Any other text is no date, unless the caller also takes the short forms:
// a date alone (midnight) and a time without seconds.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestro::Modules::Text {

class ServerDateTime {
public:
    // The configuration protocol refuses them; stored stamps and expiry dates may be short.
    enum class ShortForms { Refused, Accepted };

    // Whole seconds since 1970-01-01 00:00:00 UTC (fraction dropped); none for a text that
    // is not one of the forms or names no real date and time.
    static std::optional<std::int64_t> Parse(std::string_view text, ShortForms shortForms = ShortForms::Refused);
};

} // namespace Kestro::Modules::Text
