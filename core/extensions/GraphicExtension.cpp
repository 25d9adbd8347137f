/*
 * The Fade overloads differ only in how they fill in the start and end colours; each ends in the
 * one taking both, which has the graphic host the routine. Missing colours are read from the
 * graphic when Fade is called, not at a later step.
 */
#include "core/extensions/GraphicExtension.h"

#include "core/kestro/extensions/ColorExtensions.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Extensions {
namespace {

// Takes a Ref by value because the coroutine outlives the call: its frame keeps a copy of the Ref,
// where a reference parameter would stay a bare reference.
Engine::Routine Fading(Engine::Ref<Engine::Graphic> graphic, Engine::Color start, Engine::Color end, float fadeTime) {
    if (!graphic) co_return;
    graphic->SetColor(start);
    float runTime = 0;
    while (runTime < fadeTime) {
        co_yield Engine::WaitForEndOfFrame{};
        // Tested again after each wait, since the graphic may have gone in the meantime.
        if (!graphic) co_return;
        runTime += Engine::Time::UnscaledDeltaTime();
        // With fadeTime 0.5 and frames of 0.2, the ratios are about 0.4, 0.8 and 1.2; the step
        // that reaches or passes the full time still writes, then the loop ends.
        graphic->SetColor(Engine::Color::Lerp(start, end, runTime / fadeTime));
    }
}
} // namespace

void GraphicExtension::SetAlpha(Engine::Graphic& graphic, float alpha) { graphic.SetColor(Kestro::Extensions::ColorExtensions::SetA(graphic.Color(), alpha)); }

Engine::RoutineHandle GraphicExtension::Fade(Engine::Graphic& graphic, float alpha, float fadeTime) {
    return Fade(graphic, graphic.Color(), Kestro::Extensions::ColorExtensions::SetA(graphic.Color(), alpha), fadeTime);
}

Engine::RoutineHandle GraphicExtension::Fade(Engine::Graphic& graphic, float startAlpha, float endAlpha, float fadeTime) {
    // Both ends take red, green and blue from the current colour, so only alpha moves.
    return Fade(graphic, Kestro::Extensions::ColorExtensions::SetA(graphic.Color(), startAlpha), Kestro::Extensions::ColorExtensions::SetA(graphic.Color(), endAlpha), fadeTime);
}

Engine::RoutineHandle GraphicExtension::Fade(Engine::Graphic& graphic, Engine::Color to, float fadeTime) {
    return Fade(graphic, graphic.Color(), to, fadeTime);
}

Engine::RoutineHandle GraphicExtension::Fade(Engine::Graphic& graphic, Engine::Color start, Engine::Color end, float fadeTime) {
    return graphic.StartRoutine(FadeRoutine(graphic, start, end, fadeTime));
}

Engine::Routine GraphicExtension::FadeRoutine(Engine::Graphic& graphic, Engine::Color start, Engine::Color end, float fadeTime) {
    return Fading(&graphic, start, end, fadeTime);
}

} // namespace Kestro::Skyrondel::Extensions
