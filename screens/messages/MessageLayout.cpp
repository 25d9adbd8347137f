/*
 * Holds the stateless calculations behind a message: splitting its text, timing its letters and
 * spreading them over an arc. The results are matched by position, so part, time and angle number
 * i belong to the same letter.
 */
#include "screens/messages/MessageLayout.h"

#include "engine/render/RichText.h"

#include <algorithm>
#include <regex>

namespace Kestro::Skyrondel::UI::Messages::MessageLayout {

std::vector<std::string> FindParts(std::string_view text) {
    static const std::regex spriteTag(R"(^<sprite=\d*>)");
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        std::match_results<std::string_view::const_iterator> match;
        // The pattern is anchored to `at`, and the check for '<' spares other characters the
        // search. "A<sprite=12>!" gives three parts; a '<' that opens no such tag falls through
        // and becomes a part of its own.
        if (text[at] == '<' && std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match, spriteTag)) {
            parts.emplace_back(text.substr(at, static_cast<std::size_t>(match.length(0))));
            at += static_cast<std::size_t>(match.length(0));
            continue;
        }
        const std::size_t start = at;
        Engine::RichText::NextCodepoint(text, at);
        parts.emplace_back(text.substr(start, at - start));
    }
    return parts;
}

float LetterTime(float runTime, float letterDelay, int index, float scaleTime) {
    const float elapsed = runTime - letterDelay * static_cast<float>(index);
    // This case also keeps the line below from dividing by zero or clamping to a reversed range.
    if (scaleTime <= 0) return elapsed > 0 ? 1.0f : 0.0f;
    // At run time 0.5 with delay 0.05, letter 4 has run for 0.3; with a scale time of 1.5 that
    // gives 0.2.
    return std::clamp(elapsed, 0.0f, scaleTime) / scaleTime;
}

std::vector<float> ArcAngles(const std::vector<float>& widths, float circumference) {
    std::vector<float> angles;
    angles.reserve(widths.size());
    // Written as a negation so that NaN is caught along with zero; the letters then all get angle
    // 0.
    if (!(circumference > 0)) {
        angles.assign(widths.size(), 0.0f);
        return angles;
    }
    float total = 0;
    for (float width : widths) total += width;
    // Starts at half the total arc, which centres the letters on angle 0. For widths 2, 1, 1 on a
    // circumference of 72 it starts at 10 and gives 5, -2.5 and -7.5.
    float angle = total / circumference * 360 * 0.5f;
    for (float width : widths) {
        const float half = width / circumference * 360 * 0.5f;
        angle -= half;
        angles.push_back(angle);
        angle -= half;
    }
    return angles;
}

} // namespace Kestro::Skyrondel::UI::Messages::MessageLayout
