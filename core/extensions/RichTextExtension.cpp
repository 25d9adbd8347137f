/*
 * Changes a text's font size linearly in a routine, one step at the end of each frame.
 */
#include "core/extensions/RichTextExtension.h"

#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Kestro::Skyrondel::Extensions {
namespace {
Engine::Routine Changing(Engine::Ref<Engine::Text> text, float fontSize, float changeTime) {
    if (!text) co_return;
    const float oldSize = text->FontSize();
    float runTime = 0;
    while (runTime < changeTime) {
        co_yield Engine::WaitForEndOfFrame{};
        // The text may be destroyed during the wait, so the reference is tested again before use.
        if (!text) co_return;
        runTime += Engine::Time::DeltaTime();
        // The clamp stops an overshoot: 10 to 20 over 1 second, at runTime 1.2, gives 20.
        text->SetFontSize(oldSize + (fontSize - oldSize) * std::clamp(runTime / changeTime, 0.0f, 1.0f));
    }
}
} // namespace

Engine::Routine RichTextExtension::ChangeFontSize(Engine::Text& text, float fontSize, float changeTime) {
    return Changing(&text, fontSize, changeTime);
}

} // namespace Kestro::Skyrondel::Extensions
