/*
 * Sets a sprite's alpha at once or fades its colour in a routine. The Fade overloads differ only
 * in how they form the start and end colours; FadeRoutine hands these to Fading, which does the
 * stepping.
 */
#include "core/extensions/SpriteRendererExtension.h"

#include "core/kestro/extensions/ColorExtensions.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Extensions {
namespace {

Engine::Routine Fading(Engine::Ref<Engine::SpriteRenderer> renderer, Engine::Color start, Engine::Color end, float fadeTime) {
    if (!renderer) co_return;
    renderer->SetColor(start);
    float runTime = 0;
    while (true) {
        co_yield Engine::WaitForNextFrame{};
        // The renderer may be destroyed between frames, so the reference is tested again after
        // each wait.
        if (!renderer) co_return;
        runTime += Engine::Time::UnscaledDeltaTime();
        renderer->SetColor(Engine::Color::Lerp(start, end, runTime / fadeTime));
        if (runTime >= fadeTime) break;
    }
    // Replaces the last interpolated colour within the same step, so neither an overshoot nor a
    // fadeTime of 0, which divides by zero above, shows in the result.
    renderer->SetColor(end);
}
} // namespace

void SpriteRendererExtension::SetAlpha(Engine::SpriteRenderer& renderer, float alpha) {
    renderer.SetColor(Kestro::Extensions::ColorExtensions::SetA(renderer.Color(), alpha));
}

Engine::Routine SpriteRendererExtension::Fade(Engine::SpriteRenderer& renderer, float alpha, float fadeTime) {
    // The current colour is read at this call, not at the first step, so a colour set before the
    // routine starts is overwritten when it does.
    return FadeRoutine(renderer, renderer.Color(), Kestro::Extensions::ColorExtensions::SetA(renderer.Color(), alpha), fadeTime);
}

Engine::Routine SpriteRendererExtension::Fade(Engine::SpriteRenderer& renderer, float startAlpha, float endAlpha, float fadeTime) {
    return FadeRoutine(renderer, Kestro::Extensions::ColorExtensions::SetA(renderer.Color(), startAlpha), Kestro::Extensions::ColorExtensions::SetA(renderer.Color(), endAlpha), fadeTime);
}

Engine::Routine SpriteRendererExtension::Fade(Engine::SpriteRenderer& renderer, Engine::Color to, float fadeTime) {
    return FadeRoutine(renderer, renderer.Color(), to, fadeTime);
}

Engine::Routine SpriteRendererExtension::Fade(Engine::SpriteRenderer& renderer, Engine::Color start, Engine::Color end, float fadeTime) {
    return FadeRoutine(renderer, start, end, fadeTime);
}

Engine::Routine SpriteRendererExtension::FadeRoutine(Engine::SpriteRenderer& renderer, Engine::Color start, Engine::Color end,
                                                     float fadeTime) {
    return Fading(&renderer, start, end, fadeTime);
}

} // namespace Kestro::Skyrondel::Extensions
