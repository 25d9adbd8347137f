/*
 * Checks a level record before play and reports the first obstacle found, going through the
 * elements in order.
 */
#include "gameplay/levels/PlayableLevel.h"

#include <fmt/format.h>

namespace Kestro::Skyrondel::Levels {

std::string WhyUnplayable(const SkyRondelEditor::Serialization::LevelData& level) {
    using namespace SkyRondelEditor::Serialization;
    if (level.Elements.empty()) return "it has no elements";
    for (std::size_t i = 0; i < level.Elements.size(); ++i) {
        const auto& movement = level.Elements[i].Movement;
        // An element without movement stands still and passes; the two kinds accepted below are
        // the ones the element factory can build a modifier for.
        if (!movement) continue;
        if (dynamic_cast<const LinearMovementData*>(movement.get()) || dynamic_cast<const RotationData*>(movement.get()))
            continue;
        return fmt::format("element {0} moves neither along a line nor round a centre", i);
    }
    return {};
}

} // namespace Kestro::Skyrondel::Levels
