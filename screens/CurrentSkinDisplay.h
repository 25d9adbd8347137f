#pragma once
// A picture of the equipped skin's ball: it follows every skin change it hears from its
// creation on (no picture while the ball's sprite has not loaded).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Kestro::Skyrondel::UI::Skins {

class CurrentSkinDisplay : public Engine::Behaviour {
public:
    void Awake() override;
    Engine::Image* Picture() const { return image.Get(); }

private:
    Engine::Ref<Engine::Image> image;
};

} // namespace Kestro::Skyrondel::UI::Skins
