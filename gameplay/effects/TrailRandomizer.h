#pragma once
// Scatters a skin effect's trails over the ball and gives each its own width and length,
// once at creation, so that several trails do not draw as one.
#include "core/math/Range.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "screens/ui/ChildScatterer.h"

#include <vector>

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

class TrailRandomizer : public Engine::Behaviour {
public:
    // Width multipliers and lengths in seconds, both ends possible.
    Utility::Math::Range widthRange;
    Utility::Math::Range timeRange;

    // Lays out the children (when a scatterer sits beside it), then draws each trail's
    // width and length.
    void Randomize();

    void Awake() override;

private:
    Engine::Ref<UI::Layout::ChildScatterer> childScatterer;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;
};

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
