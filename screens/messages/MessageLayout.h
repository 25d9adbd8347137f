#pragma once
// The arithmetic of a praise message, apart from its objects: the parts its text splits
// into, each letter's normalised time and the letters' angles on the arc.
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Skyrondel::UI::Messages::MessageLayout {

// A sprite tag ("<sprite=3>", also "<sprite=>") is one part, any other code point one part.
std::vector<std::string> FindParts(std::string_view text);

// Letter `index` at `runTime`: its start is delayed by letterDelay x index and it takes
// scaleTime to reach 1. A scale time of 0 or less gives 1 once the letter has started.
float LetterTime(float runTime, float letterDelay, int index, float scaleTime);

// The angle, in degrees, of each letter's centre: the letters share an arc of the
// circumference, running from its positive end to its negative end.
std::vector<float> ArcAngles(const std::vector<float>& widths, float circumference);

} // namespace Kestro::Skyrondel::UI::Messages::MessageLayout
