/*
 * Stretches a line towards a moving hand. Awake caches the line renderer, enabling and disabling
 * the component show and hide it, and Update moves its end point each frame. Start switches the
 * path preview on; disabling hides the line alone and leaves the preview as it is.
 */
#include "screens/ui/TutorialAnimator.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"

using Kestro::Skyrondel::UI::TutorialAnimator;

ENGINE_REFLECT(TutorialAnimator, "Kestro.Skyrondel.UI.TutorialAnimator", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<TutorialAnimator>>()
        .Field("handTransform", &TutorialAnimator::handTransform)
        .Field("lineLength", &TutorialAnimator::lineLength);
}

namespace Kestro::Skyrondel::UI {

using PlayerManagement::Player;
using PlayerManagement::PlayerPathPrediction;

void TutorialAnimator::Awake() {
    SingletonBehaviour::Awake();
    lineRenderer = GetComponent<Engine::LineRenderer>();
}

void TutorialAnimator::OnEnable() { ShowLine(true); }
void TutorialAnimator::OnDisable() { ShowLine(false); }

void TutorialAnimator::ShowLine(bool shown) {
    if (auto* line = lineRenderer.Get()) line->SetEnabled(shown);
}

void TutorialAnimator::Start() {
    if (auto* prediction = PlayerPathPrediction::Instance()) prediction->SetDraw(true);
}

void TutorialAnimator::Update() {
    auto* line = lineRenderer.Get();
    const auto* ball = Player::Instance();
    const auto* hand = handTransform.Get();
    // Index 1 is written below, so the line must already have two points.
    if (!line || !ball || !hand || line->PositionCount() < 2) return;
    const Engine::Vector3 b = ball->GetTransform().Position();
    const Engine::Vector3 h = hand->Position();
    const Engine::Vector2 from(b.x, b.y);
    // With the ball at (1, 2), the hand at (5, 4) and lineLength 0.5 the end is (3, 3); a length
    // of 1 ends on the hand. Only x and y count.
    line->SetPosition(1, from + (Engine::Vector2(h.x, h.y) - from) * lineLength);
}

} // namespace Kestro::Skyrondel::UI
