#pragma once
// Predicts where a shot of the main ball goes: the ball's circle, slightly enlarged, swept
// along the aim through two bounces. While the player aims it draws the prediction as two
// line segments with a marker at each bounce; at release the same records launch the ball.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "gameplay/player/Bounce.h"

#include <array>
#include <vector>

namespace Kestro::Skyrondel::PlayerManagement {

class LineConnector;
class Player;

class PlayerPathPrediction : public Utility::Singletons::SingletonBehaviour<PlayerPathPrediction> {
public:
    static constexpr float PLAYER_COLLIDER_INFLATION_FACTOR = 1.035f;
    static constexpr int BOUNCE_COUNT = 2;
    static constexpr float SWEEP_DISTANCE = 100;

    // The layers the sweep can hit (walls, elements, floor; never balls).
    int layers = 0;
    // One line segment, drawn in world space.
    Engine::Ref<Engine::Template> lineSegmentTemplate;

    // Whether plotting also draws. Writing false hides the drawing at once.
    bool Draw() const { return _draw; }
    void SetDraw(bool value);

    // The start record and one per predicted bounce, from the ball along the unit direction;
    // the same list object every time, refilled by each plot.
    const std::vector<Bounce>& Plot(const Player& player, Engine::Vector2 direction);
    void Hide();

    const std::array<Engine::Vector3, BOUNCE_COUNT + 1>& BouncePositions() const { return bouncePositions; }
    const std::vector<Engine::Ref<LineConnector>>& Connectors() const { return connectors; }
    Engine::LineRenderer* LineSegment(int index) const { return lineRenderers.at(index).Get(); }

    void Awake() override;
    void Start() override;

private:
    void DrawPath(const Player& player);
    void ShowMarkerScale(float scale);

    bool _draw = false;
    std::array<Engine::Vector3, BOUNCE_COUNT + 1> bouncePositions{};
    std::vector<Bounce> bounces;
    std::vector<Engine::Ref<LineConnector>> connectors;
    std::array<Engine::Ref<Engine::LineRenderer>, 2> lineRenderers;
};

} // namespace Kestro::Skyrondel::PlayerManagement
