#pragma once
// Swaps the popup's good and bad displays as the chosen star value crosses 3.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Kestro::Skyrondel::UI::Rating {

class StarRating;

class RatingToggled : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> goodDisplay;
    Engine::Ref<Engine::GameObject> badDisplay;

    void Awake() override;
    void UpdateSkin(std::int32_t rating);

private:
    Engine::Ref<StarRating> starRating;
};

} // namespace Kestro::Skyrondel::UI::Rating
