/*
 * Numbers its stars, turns a tap on one into a rating and tells listeners of each value set.
 */
#include "screens/rating/StarRating.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "screens/rating/RatingStar.h"

#include <algorithm>

using Kestro::Skyrondel::UI::Rating::StarRating;

ENGINE_REFLECT(StarRating, "Kestro.Skyrondel.UI.Rating.StarRating", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("SetRating", &StarRating::SetRating);
}

namespace Kestro::Skyrondel::UI::Rating {

void StarRating::Awake() {
    std::int32_t number = 0;
    for (RatingStar* star : GetComponentsInChildren<RatingStar>(true)) {
        // A copy per star: capturing the running number by reference would outlive this call.
        const std::int32_t value = ++number;
        ratingStars.emplace_back(star);
        Engine::Ref<StarRating> self(this);
        Listen(star->Clicked, [self, value] {
            if (self) self->SetRating(value);
        });
    }
}

// Needs the stars gathered in Awake; a row shorter than five is clamped to its last star.
void StarRating::Start() { SetRating(5); }

void StarRating::SetRating(std::int32_t value) {
    const auto count = static_cast<std::int32_t>(ratingStars.size());
    // std::clamp needs an upper bound not below the lower, so an empty row still gets 1.
    value = std::clamp(value, 1, std::max(count, 1));
    rating = value;
    for (std::int32_t i = 0; i < count; ++i)
        if (ratingStars[i]) ratingStars[i]->UpdateStyle(i < value);
    // Raised last, so that listeners reading Rating() find the new value.
    ValueChanged.Raise(value);
}

} // namespace Kestro::Skyrondel::UI::Rating
