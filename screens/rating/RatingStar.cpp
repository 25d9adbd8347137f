/*
 * Passes a tap on as an event and recolours its image on request, keeping no lit state of its own.
 */
#include "screens/rating/RatingStar.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::UI::Rating::RatingStar;

ENGINE_REFLECT(RatingStar, "Kestro.Skyrondel.UI.Rating.RatingStar", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Rating {

void RatingStar::Awake() { graphic = GetComponent<Engine::Image>(); }

void RatingStar::OnPointerClick(Engine::UiEventData&) { Clicked.Raise(); }

// An image coloured (1, 0, 0) turns from red to yellow, (1, 1, 0), when lit. Without an image
// nothing happens.
void RatingStar::UpdateStyle(bool active) {
    if (!graphic) return;
    Engine::Color color = graphic->Color();
    color.g = active ? 1.0f : 0.0f;
    graphic->SetColor(color);
}

} // namespace Kestro::Skyrondel::UI::Rating
