#pragma once
// A hidden component named "MainThreadDispatcher" that survives scene loads and raises two
// events each frame: Once, whose handlers run in the next frame and are then dropped (also
// when one of them throws; handlers a Once handler adds are dropped with them), then
// OnUpdate, whose handlers run every frame. It drives every timer.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Utility {

class MainThreadDispatcher : public Engine::Behaviour {
public:
    static MainThreadDispatcher* Instance();

    Engine::Event<>& Once() { return once; }
    Engine::Event<>& OnUpdate() { return onUpdate; }

    void Update() override;

private:
    Engine::Event<> once;
    Engine::Event<> onUpdate;
};

} // namespace Kestro::Skyrondel::Utility
