/*
 * Traces the aim through the physics scene and shows the result. Plot sweeps a circle, reflects
 * the travel direction at each accepted hit and fills two parallel stores: `bounces` for the
 * launch and the markers, `bouncePositions` for the line ends. It calls DrawPath when drawing is
 * switched on, and SetDraw(false) clears the picture through Hide. Awake has to run before the
 * first plot that draws, because it creates the line segments and gathers the markers.
 */
#include "gameplay/player/PlayerPathPrediction.h"

#include "config/variables/ConfigVariableContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "gameplay/player/LineConnector.h"
#include "gameplay/player/Player.h"
#include "screens/Skin.h"

#include <cmath>

using Kestro::Skyrondel::PlayerManagement::PlayerPathPrediction;

ENGINE_REFLECT(PlayerPathPrediction, "Kestro.Skyrondel.PlayerManagement.PlayerPathPrediction", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<PlayerPathPrediction>>()
        .Field("layers", &PlayerPathPrediction::layers)
        .Field("lineSegmentTemplate", &PlayerPathPrediction::lineSegmentTemplate);
}

namespace Kestro::Skyrondel::PlayerManagement {

namespace {

using Utility::ConfigInstructions::ConfigHelpers::ConfigVariableContainer;

constexpr const char* SkinScaleVariable = "skin_scale_multiplier";

// Mirrors the direction at a surface whose normal has length 1: (0.6, 0.8) against a ceiling
// normal of (0, -1) has a dot product of -0.8 and becomes (0.6, -0.8).
Engine::Vector2 Reflect(Engine::Vector2 direction, Engine::Vector2 normal) {
    return direction - normal * (2 * Engine::Vector2::Dot(direction, normal));
}

// The ball's radius in world units, rounded so that tiny scale noise cannot move the sweep,
// then enlarged so the preview errs towards touching.
float SweepRadius(const Player& player) {
    // A radius of 0.2 at scale 1 is swept as 0.207. Without a collider the radius is 0. Just the x
    // scale is read, so the ball is taken to be scaled evenly.
    const auto* collider = player.Collider();
    const double radius = collider ? double(collider->Radius()) * player.GetTransform().LossyScale().x : 0.0;
    return static_cast<float>(std::nearbyint(radius * 1e7) / 1e7) * PlayerPathPrediction::PLAYER_COLLIDER_INFLATION_FACTOR;
}

// The enlarged circle may already overlap a wall or the floor it rests against (a grown ball
// at its rest point overlaps the floor line): such a hit is a bounce only when the aim heads
// into it, else the line would turn back at the ball. Aimed along it is not into it.
bool Meets(const Engine::RaycastHit2D& hit, Engine::Vector2 direction) {
    constexpr float AlongTolerance = 1e-4f;
    // For an overlapped floor with normal (0, 1), an aim of (0.6, 0.8) gives +0.8 and the hit is
    // ignored; (0.6, -0.8) gives -0.8 and it counts.
    return hit.distance > 0 || Engine::Vector2::Dot(direction, hit.normal) < -AlongTolerance;
}

Engine::Quaternion FacingUpAlong(Engine::Vector2 direction) {
    return Engine::Quaternion::AngleAxis(Engine::Vector2::SignedAngle({0, 1}, direction), {0, 0, 1});
}

} // namespace

void PlayerPathPrediction::Awake() {
    SingletonBehaviour::Awake();
    bouncePositions = {};
    bounces.clear();
    connectors.clear();
    // Gathered before the line segments are created under the same transform, so the list holds
    // just the markers that were there already.
    for (auto* connector : GetComponentsInChildren<LineConnector>(true)) connectors.emplace_back(connector);
    for (auto& line : lineRenderers) {
        Engine::GameObject* segment = lineSegmentTemplate ? Engine::Instantiate(*lineSegmentTemplate, &GetTransform()) : nullptr;
        // Without a template or a renderer the reference stays empty; drawing and hiding test for
        // that and skip the line.
        line = segment ? segment->GetComponent<Engine::LineRenderer>() : nullptr;
    }
    // The second segment runs out to its own start colour at zero alpha, so the far end of the
    // prediction fades away.
    if (auto* second = lineRenderers[1].Get()) {
        Engine::LineStyle& style = second->Style();
        Engine::Color faded = style.StartColor();
        faded.a = 0;
        style.SetEndColor(faded);
    }
    auto& variables = ConfigVariableContainer::Instance();
    // The variable is optional: the name is looked for first, and without it no listener is added
    // and the markers keep their scale.
    const bool hasScale = std::any_of(variables.begin(), variables.end(), [](const auto& variable) { return variable->Name() == SkinScaleVariable; });
    if (hasScale) {
        Listen(variables.GetVariable(SkinScaleVariable)->OnValueChanged, [this](const Engine::Box&, const Engine::Box& value) {
            ShowMarkerScale(value.As<float>());
        });
    }
    Hide();
}

void PlayerPathPrediction::Start() {
    for (const auto& connector : connectors)
        if (connector) connector->ShowActiveSkin();
}

void PlayerPathPrediction::SetDraw(bool value) {
    _draw = value;
    if (!value) Hide();
}

const std::vector<Bounce>& PlayerPathPrediction::Plot(const Player& player, Engine::Vector2 direction) {
    const Engine::Vector3 ball = player.GetTransform().Position();
    const Engine::Vector2 start(ball.x, ball.y);
    bounces.clear();
    bouncePositions[0] = start;
    const float radius = SweepRadius(player);

    const Engine::RaycastHit2D* lastHit = nullptr;
    Engine::RaycastHit2D chosen;
    Engine::Vector2 position = start;
    Engine::Vector2 travel = direction;
    const auto record = [&] {
        // The start record has no hit behind it and carries a zero contact point; its position and
        // direction are the ball's own.
        bounces.push_back({lastHit ? Engine::Vector3(lastHit->point) : Engine::Vector3::Zero(), position, travel});
    };
    for (int pass = 1; pass <= BOUNCE_COUNT; ++pass) {
        record();
        // Starting 0.01 along the travel direction moves the circle off the surface it has just
        // left. The collider of the last bounce is skipped as well, so one surface cannot be hit
        // twice in a row.
        const auto hits = Engine::Physics2D::CircleCastAll(position + travel * 0.01f, radius, travel, SWEEP_DISTANCE, layers);
        const Engine::Collider2D* skipped = lastHit ? lastHit->collider : nullptr;
        const auto hit = std::find_if(hits.begin(), hits.end(), [&](const Engine::RaycastHit2D& candidate) {
            return candidate.collider != skipped && !candidate.collider->IsTrigger() && Meets(candidate, travel);
        });
        // With nothing hit, position and direction stay as they are and are recorded again, so the
        // list still ends up with BOUNCE_COUNT + 1 records, the number DrawPath asks for.
        if (hit == hits.end()) continue;
        // The hit is copied because `hits` lives for one pass, while `lastHit` is read again by
        // the next pass and by the final record.
        chosen = *hit;
        lastHit = &chosen;
        position = chosen.centroid;
        bouncePositions[pass] = position;
        // Normalizing keeps rounding errors from adding up, so the nudge and the sweep length keep
        // their meaning on the next pass.
        travel = Reflect(travel, chosen.normal).Normalized();
    }
    // The loop records before each sweep, so the state after the last bounce has to be added here:
    // start, first bounce, second bounce.
    record();
    if (_draw) DrawPath(player);
    return bounces;
}

void PlayerPathPrediction::DrawPath(const Player& player) {
    if (bounces.size() < BOUNCE_COUNT + 1) return;
    if (auto* picture = player.Image())
        picture->GetTransform().SetRotation(FacingUpAlong(bounces[0].BounceExitDirection));
    for (int segment = 0; segment < BOUNCE_COUNT; ++segment) {
        if (auto* line = lineRenderers[segment].Get()) {
            const std::array<Engine::Vector3, 2> points{bouncePositions[segment], bouncePositions[segment + 1]};
            line->SetPositions(points);
        }
        if (segment < static_cast<int>(connectors.size()) && connectors[segment])
            connectors[segment]->Display(bounces[segment + 1]);
    }
}

void PlayerPathPrediction::Hide() {
    for (int segment = 0; segment < BOUNCE_COUNT; ++segment) {
        if (auto* line = lineRenderers[segment].Get()) line->SetPositionCount(0);
        if (segment < static_cast<int>(connectors.size()) && connectors[segment])
            connectors[segment]->GetGameObject()->SetActive(false);
    }
}

void PlayerPathPrediction::ShowMarkerScale(float scale) {
    for (const auto& connector : connectors)
        if (connector) connector->GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace Kestro::Skyrondel::PlayerManagement
