/*
 * Copies the clone template at the ball's place, turns the two velocities apart and keeps a
 * reference to the clone. From then on LetCloneGo marks the clone expired, called by the first
 * landing of all balls or by Remove. Without a template the gain still counts, but no clone
 * appears.
 */
#include "gameplay/powerups/Splitter.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/SplitPlayer.h"

#include <cmath>
#include <numbers>

namespace Kestro::Skyrondel::Powerups {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
// Rotates counterclockwise for positive degrees: (0, 10) turned by 45 gives about (-7.07, 7.07),
// and by -45 about (7.07, 7.07).
Engine::Vector2 Turned(Engine::Vector2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

void Splitter::OnGain(PlayerManagement::BasePlayer& player) {
    if (!CanBeGained()) return;
    auto& mapping = *ConfigMapping::Instance();
    mapping.SetSplitPowerupsCollected(WrappingAdd(mapping.SplitPowerupsCollected(), 1));
    Powerup::OnGain(player);
    if (!splitPlayerTemplate) return;
    Engine::GameObject* copy = Engine::Instantiate(*splitPlayerTemplate, player.GetTransform().Parent());
    copy->GetTransform().SetPosition(player.GetTransform().Position());
    copy->GetTransform().SetRotation(Engine::Quaternion::Identity());
    splitPlayerInstance = copy->GetComponent<PlayerManagement::SplitPlayer>();
    auto* clone = splitPlayerInstance.Get();
    if (!clone) return;
    if (auto* body = player.Rigidbody()) {
        // Read once before either ball is turned; both courses start from it, and the speed stays
        // the same.
        const Engine::Vector2 v = body->Velocity();
        body->SetVelocity(Turned(v, SplitAngle));
        clone->Release(Turned(v, -SplitAngle));
    }
    clone->Init(true);
    // A splitter of several turns would leave its clone resting beside the main ball, which
    // keeps the aim shut: no shot, so no turn end could ever end the splitter.
    landing = PlayerManagement::BasePlayer::OnAllPlayersLanded.Subscribe([weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<Splitter>(weak.lock())) self->LetCloneGo();
    });
}

void Splitter::Remove() {
    Powerup::Remove();
    LetCloneGo();
}

void Splitter::LetCloneGo() {
    // Dropping the subscription makes the landing work once; later landings no longer reach the
    // clone through this splitter.
    landing.Reset();
    if (auto* clone = splitPlayerInstance.Get()) clone->SetIsExpired(true);
}

} // namespace Kestro::Skyrondel::Powerups
