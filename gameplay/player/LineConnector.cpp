#include "gameplay/player/LineConnector.h"

#include "engine/math/Quaternion.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "screens/Skin.h"

using Kestro::Skyrondel::PlayerManagement::LineConnector;

ENGINE_REFLECT(LineConnector, "Kestro.Skyrondel.PlayerManagement.LineConnector", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::PlayerManagement {

using UI::Skins::Skin;

void LineConnector::Awake() {
    image = GetComponentInChildren<Engine::Image>(true);
    // Skins change for the whole run; a marker destroyed with its scene must hear none of it.
    Listen(Skin::OnActiveChanged, [this](const std::shared_ptr<Skin>&) { ShowActiveSkin(); });
}

void LineConnector::ShowActiveSkin() {
    const auto& active = Skin::Active();
    if (auto* picture = image.Get(); picture && active) picture->SetSprite(active->Sprite().Asset());
}

void LineConnector::Display(const Bounce& bounce) {
    GetGameObject()->SetActive(true);
    Engine::Transform& transform = GetTransform();
    // The marker keeps its own depth, so it stays in its canvas's drawing plane.
    transform.SetPosition({bounce.Centroid.x, bounce.Centroid.y, transform.Position().z});
    const float angle = Engine::Vector2::SignedAngle({0, 1}, bounce.BounceExitDirection);
    transform.SetRotation(Engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
}

} // namespace Kestro::Skyrondel::PlayerManagement
