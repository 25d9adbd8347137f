#pragma once
// Alpha changes and colour fades of UI graphics. A fade runs on real time, hosted by the
// graphic itself, so it stops when the graphic's object is disabled or destroyed; it steps
// at the end of each frame. Nothing cancels an earlier fade: the later write wins.
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Graphic.h"

namespace Kestro::Skyrondel::Extensions {

class GraphicExtension {
public:
    GraphicExtension() = delete;

    static void SetAlpha(Engine::Graphic& graphic, float alpha);

    static Engine::RoutineHandle Fade(Engine::Graphic& graphic, float alpha, float fadeTime);
    static Engine::RoutineHandle Fade(Engine::Graphic& graphic, float startAlpha, float endAlpha, float fadeTime);
    static Engine::RoutineHandle Fade(Engine::Graphic& graphic, Engine::Color to, float fadeTime);
    static Engine::RoutineHandle Fade(Engine::Graphic& graphic, Engine::Color start, Engine::Color end, float fadeTime);

    // Not started. Sets start at once; with fadeTime <= 0 the graphic keeps it.
    static Engine::Routine FadeRoutine(Engine::Graphic& graphic, Engine::Color start, Engine::Color end, float fadeTime);
};

} // namespace Kestro::Skyrondel::Extensions
