/*
 * Writes one voffset tag per slot, its value a sine of game time shifted by the slot's index, so
 * neighbouring characters sit at different heights. The heights are worked out afresh from the
 * clock at every call; no phase is carried over.
 */
#include "screens/texttags/WaveAnimator.h"

#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using Kestro::Skyrondel::UI::TextTagAnimators::AbstractAnimator;
using Kestro::Skyrondel::UI::TextTagAnimators::WaveAnimator;

ENGINE_REFLECT(AbstractAnimator, "Kestro.Skyrondel.UI.TextTagAnimators.AbstractAnimator", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

ENGINE_REFLECT(WaveAnimator, "Kestro.Skyrondel.UI.TextTagAnimators.WaveAnimator", Engine::ModuleNames::Game) {
    type.Base<AbstractAnimator>()
        .Field("animationSpeed", &WaveAnimator::animationSpeed)
        .Field("letterDelay", &WaveAnimator::letterDelay)
        .Field("offset", &WaveAnimator::offset);
}

namespace Kestro::Skyrondel::UI::TextTagAnimators {

void WaveAnimator::UpdateTags(std::vector<std::string>& tags, bool& requireClosing) {
    // Every slot gets a voffset, zero included, so the next character's tag takes over from this
    // one without a closing tag.
    requireClosing = false;
    // Speed 0 is kept out of the formula below, where fmod and the division would give NaN.
    const bool still = animationSpeed == 0;
    if (still && !warnedStill) {
        warnedStill = true;
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "A wave with animation speed 0 stands still", this);
    }
    const float now = Engine::Time::GameTime();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        float value = 0;
        if (!still) {
            // With speed 1, delay 0.1 and offset 0.2 at time 10.25, slot 0 has phase 0.25 and
            // gives 0.20em; slot 5 has phase 0.75 and gives -0.20em.
            const float phase = std::fmod(now - letterDelay * static_cast<float>(i), animationSpeed);
            value = offset * std::sin(phase / animationSpeed * 6.2831855f);
        }
        // Written over the last frame's tag, whose room it reuses. fmt writes "." whatever
        // the locale; the replacement keeps the tag valid regardless.
        std::string& tag = tags[i];
        tag.clear();
        fmt::format_to(std::back_inserter(tag), "<voffset={:.2f}em>", value);
        std::replace(tag.begin(), tag.end(), ',', '.');
    }
}

} // namespace Kestro::Skyrondel::UI::TextTagAnimators
