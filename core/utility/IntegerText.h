#pragma once
// Whole numbers read from text the way the platform reads them: blanks around the number
// are allowed, then an optional sign and decimal digits, nothing else.
#include <cstdint>
#include <string_view>

namespace Kestro::Skyrondel::Utility {

// False for anything that is not such a number or does not fit in 32 bits.
bool TryParseInt32(std::string_view text, std::int32_t& result);
// Throws Engine::FormatException for a text that is no number and Engine::OverflowException
// for a number outside 32 bits.
std::int32_t ParseInt32(std::string_view text);

} // namespace Kestro::Skyrondel::Utility
