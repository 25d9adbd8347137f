#pragma once
// A row of stars: tapping star i lights stars 1 to i and makes i the chosen value. It opens
// with every star lit.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Kestro::Skyrondel::UI::Rating {

class RatingStar;

class StarRating : public Engine::Behaviour {
public:
    Engine::Event<std::int32_t> ValueChanged;

    void Awake() override;
    void Start() override;

    // Clamps the value to 1..star count, lights the stars up to it and raises ValueChanged.
    void SetRating(std::int32_t value);
    bool HasRating() const { return rating.has_value(); }
    // The chosen value, or -1 before one is set.
    std::int32_t Rating() const { return rating.value_or(-1); }

private:
    std::vector<Engine::Ref<RatingStar>> ratingStars;
    std::optional<std::int32_t> rating;
};

} // namespace Kestro::Skyrondel::UI::Rating
