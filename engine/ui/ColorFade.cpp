/*
 * Blends two colours by the real time passed since Start.
 */
#include "engine/ui/ColorFade.h"

#include "engine/time/Time.h"

namespace Engine {

void ColorFade::Start(Color target, float duration) {
    // Read before the other fields change, since Now() still needs the old fade.
    from = Now();
    to = target;
    seconds = duration;
    start = Time::RealtimeExact();
}

Color ColorFade::Now() const {
    if (!(seconds > 0)) return to;
    const double share = (Time::RealtimeExact() - start) / seconds;
    return share >= 1 ? to : Color::Lerp(from, to, static_cast<float>(share));
}

} // namespace Engine
