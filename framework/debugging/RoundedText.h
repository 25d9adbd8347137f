#pragma once
// A float written with a fixed number of decimals from its 7 significant digits, halves
// rounded away from zero (0.25 with one decimal gives "0.3", 59.5 with none "60"). Infinity
// is "Infinity", not-a-number "NaN".
#include <string>

namespace Kestro::Skyrondel::Utility::Debugging {

std::string RoundedText(float value, int decimals);

} // namespace Kestro::Skyrondel::Utility::Debugging
