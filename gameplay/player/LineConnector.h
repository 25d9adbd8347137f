#pragma once
// A marker of the aim line: a small copy of the ball picture standing where the predicted
// path bounces, facing the way the ball leaves that point. Wears the equipped skin.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "gameplay/player/Bounce.h"

namespace Kestro::Skyrondel::PlayerManagement {

class LineConnector : public Engine::Behaviour {
public:
    // The first image among the marker's children; null when it has none.
    Engine::Image* Image() const { return image.Get(); }

    // Shows the marker at the bounce's centroid, turned towards its exit direction.
    void Display(const Bounce& bounce);
    // The equipped skin's ball picture, or nothing while none is equipped.
    void ShowActiveSkin();

    void Awake() override;

private:
    Engine::Ref<Engine::Image> image;
};

} // namespace Kestro::Skyrondel::PlayerManagement
