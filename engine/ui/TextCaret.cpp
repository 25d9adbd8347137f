/*
 * Converts between caret indices and places in laid-out text. Both directions measure gaps with
 * GapX, so an index found from a point is shown at the gap that was compared.
 */
#include "engine/ui/TextCaret.h"

#include <algorithm>
#include <cmath>

namespace Engine::TextCaret {
namespace {

// The gap before character `index` on its line; the line's end after its last one.
float GapX(const TextInfo& info, const LineInfo& line, int index) {
    // No character stands at `end` on this line, so the pen's final position serves as the gap.
    const int end = line.firstCharacter + line.characterCount;
    return index < end ? info.characters[static_cast<std::size_t>(index)].origin.x : line.penEnd;
}

// The last caret index on a line: before a closing line break, else after its last character.
int LastIndex(const TextInfo& info, const LineInfo& line) {
    const int end = line.firstCharacter + line.characterCount;
    // The gap after a line break belongs to the next line: for "ab" and a break, the last index
    // here is 2, not 3.
    const bool closed = line.characterCount > 0 && info.characters[static_cast<std::size_t>(end - 1)].character == U'\n';
    return closed ? end - 1 : end;
}

} // namespace

Place At(const TextInfo& info, int index) {
    if (info.lines.empty()) return {};
    index = std::clamp(index, 0, info.CharacterCount());
    // An index where the text wraps takes the line of the character after it, so the caret stands
    // at the start of the new line.
    int l = index < info.CharacterCount() ? info.characters[static_cast<std::size_t>(index)].line
                                          : static_cast<int>(info.lines.size()) - 1;
    l = std::clamp(l, 0, static_cast<int>(info.lines.size()) - 1);
    const LineInfo& line = info.lines[static_cast<std::size_t>(l)];
    return {l, GapX(info, line, index), line.bottom, line.top};
}

int IndexAt(const TextInfo& info, Vector2 local) {
    if (info.lines.empty()) return 0;
    // Takes the first line whose bottom is not above the point, which relies on lines running from
    // top to bottom.
    const auto under = std::find_if(info.lines.begin(), info.lines.end(),
                                    [&](const LineInfo& line) { return local.y >= line.bottom; });
    const LineInfo& line = under == info.lines.end() ? info.lines.back() : *under;
    int nearest = line.firstCharacter;
    // The strict comparison keeps the earlier index when two gaps are equally near.
    for (int index = line.firstCharacter; index <= LastIndex(info, line); ++index)
        if (std::abs(GapX(info, line, index) - local.x) < std::abs(GapX(info, line, nearest) - local.x)) nearest = index;
    return nearest;
}

} // namespace Engine::TextCaret
