#pragma once
// A full-screen overlay that fades in and out over a level change: a quarter of the time in,
// the rest out, on real time; hidden otherwise.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI {

class LevelTransition : public Utility::Singletons::SingletonBehaviour<LevelTransition> {
public:
    Engine::Image* Image() const { return image.Get(); }

    // Shows the overlay, fades it from clear to opaque and back, then hides it.
    void Fade(float time);

    void Awake() override;

private:
    static Engine::Routine Fading(Engine::Ref<LevelTransition> self, float time);

    Engine::Ref<Engine::Image> image;
};

} // namespace Kestro::Skyrondel::UI
