#pragma once
// Alpha changes and colour fades of sprite renderers. The fades are returned unstarted: the
// caller starts them on a behaviour of its choice. A sprite fade steps once per frame on
// real time and always ends on the exact end colour, at least one frame after it starts.
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"

namespace Kestro::Skyrondel::Extensions {

class SpriteRendererExtension {
public:
    SpriteRendererExtension() = delete;

    static void SetAlpha(Engine::SpriteRenderer& renderer, float alpha);

    static Engine::Routine Fade(Engine::SpriteRenderer& renderer, float alpha, float fadeTime);
    static Engine::Routine Fade(Engine::SpriteRenderer& renderer, float startAlpha, float endAlpha, float fadeTime);
    static Engine::Routine Fade(Engine::SpriteRenderer& renderer, Engine::Color to, float fadeTime);
    static Engine::Routine Fade(Engine::SpriteRenderer& renderer, Engine::Color start, Engine::Color end, float fadeTime);
    static Engine::Routine FadeRoutine(Engine::SpriteRenderer& renderer, Engine::Color start, Engine::Color end, float fadeTime);
};

} // namespace Kestro::Skyrondel::Extensions
