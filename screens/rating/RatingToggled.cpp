/*
 * Follows the star row of the enclosing popup and shows one of two displays to match the chosen
 * value.
 */
#include "screens/rating/RatingToggled.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "screens/rating/RatingPopup.h"
#include "screens/rating/StarRating.h"

using Kestro::Skyrondel::UI::Rating::RatingToggled;

ENGINE_REFLECT(RatingToggled, "Kestro.Skyrondel.UI.Rating.RatingToggled", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("goodDisplay", &RatingToggled::goodDisplay)
        .Field("badDisplay", &RatingToggled::badDisplay);
}

namespace Kestro::Skyrondel::UI::Rating {

void RatingToggled::Awake() {
    auto* popup = GetComponentInParent<RatingPopup>();
    // The row is searched for from the popup downwards, as it need not lie below this object.
    // Without one, both displays stay as they were.
    starRating = popup ? popup->GetComponentInChildren<StarRating>(true) : nullptr;
    if (starRating) Listen(starRating->ValueChanged, ENGINE_BIND(this, RatingToggled, UpdateSkin));
}

void RatingToggled::UpdateSkin(std::int32_t rating) {
    // For whole stars this is the same split as GoodRatingThreshold, 4 being good and 3 bad;
    // change both together.
    const bool good = rating > 3;
    if (goodDisplay) goodDisplay->SetActive(good);
    if (badDisplay) badDisplay->SetActive(!good);
}

} // namespace Kestro::Skyrondel::UI::Rating
