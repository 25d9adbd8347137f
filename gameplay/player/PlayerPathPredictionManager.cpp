/*
 * Turns pointer input into an aim and a shot. Press and drag store a unit direction in
 * `lastPointerDirection` and switch the drawing on; Update plots that direction again each frame;
 * release plots once more, hands the path to the ball and clears the aim. An empty
 * `lastPointerDirection` means that there is nothing to draw or launch. CanDraw guards the drag,
 * the release and the drawing alike.
 */
#include "gameplay/player/PlayerPathPredictionManager.h"

#include "core/math/VectorUtility.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "gameplay/player/Path.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"
#include "gameplay/player/SplitPlayer.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager;

ENGINE_REFLECT(PlayerPathPredictionManager, "Kestro.Skyrondel.PlayerManagement.PlayerPathPredictionManager",
               Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<PlayerPathPredictionManager>>();
}

namespace Kestro::Skyrondel::PlayerManagement {

Engine::Event<> PlayerPathPredictionManager::OnClick;

namespace {

// The initialiser is run for its side effect: it registers a callback that empties the static
// event, so listeners do not outlive a static reset.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { PlayerPathPredictionManager::OnClick.Clear(); });

bool IsUp(const Engine::Behaviour* screen) { return screen && screen->IsActiveAndEnabled(); }

bool BallRests() {
    const Player* ball = Player::Instance();
    return ball && ball->IsGrounded();
}

void ShowPrediction(bool drawn) {
    if (auto* prediction = PlayerPathPrediction::Instance()) prediction->SetDraw(drawn);
}

} // namespace

bool PlayerPathPredictionManager::CanDraw() {
    return Player::CanMove() && BallRests() && !SplitPlayer::AnyExist() &&
           !IsUp(UI::Popups::GameOverScreen::Instance()) && !IsUp(UI::Popups::WinScreen::Instance());
}

Engine::Vector2 PlayerPathPredictionManager::GetPointerDirection(Engine::Vector3 worldPoint, bool forceAimUp) {
    const Player* ball = Player::Instance();
    const Engine::Vector3 from = ball ? ball->GetTransform().Position() : Engine::Vector3::Zero();
    Engine::Vector2 d(worldPoint.x - from.x, worldPoint.y - from.y);
    const float m = d.Magnitude();
    // Closer than one unit the direction is lifted, the more so the nearer the pointer is: an
    // offset of (0.3, -0.4) has length 0.5 and becomes (0.3, 0.5). A pointer exactly on the ball
    // gives (0, 1), so there is no zero vector to normalize.
    if (m < 1) d.y = std::max(d.y, 0.0f) + (1 - m);
    // Mirrors a downward aim upwards: (3, -4) becomes (3, 4) and then (0.6, 0.8).
    if (forceAimUp) d.y = std::abs(d.y);
    return d.Normalized();
}

Engine::Vector2 PlayerPathPredictionManager::GetPointerDirection(const Engine::UiEventData& pointer, bool forceAimUp) {
    return GetPointerDirection(Utility::Math::VectorUtility::PointerWorldPos(pointer), forceAimUp);
}

void PlayerPathPredictionManager::StoreAim(const Engine::UiEventData& pointer) {
    // Raised on drags as well as on the press, and before the new direction is stored.
    OnClick.Raise();
    lastPointerDirection = Engine::Vector3(GetPointerDirection(pointer, true));
    ShowPrediction(true);
}

// The press asks only for the gate and a resting ball; clones and screens are left to the
// drag and the release, so a press under them still stores the aim.
void PlayerPathPredictionManager::OnPointerDown(Engine::UiEventData& pointer) {
    if (pointer.pointerId != AimingPointer || !Player::CanMove() || !BallRests()) return;
    StoreAim(pointer);
}

void PlayerPathPredictionManager::OnDrag(Engine::UiEventData& pointer) {
    if (pointer.pointerId != AimingPointer || !CanDraw()) return;
    StoreAim(pointer);
}

void PlayerPathPredictionManager::OnPointerUp(Engine::UiEventData& pointer) {
    if (pointer.pointerId != AimingPointer || !CanDraw() || !lastPointerDirection) return;
    Player* ball = Player::Instance();
    auto* prediction = PlayerPathPrediction::Instance();
    if (!ball || !prediction) return;
    // Drawing goes off before the plot, since Plot would otherwise draw the lines again at the
    // moment of launch.
    prediction->SetDraw(false);
    const Engine::Vector2 aim(lastPointerDirection->x, lastPointerDirection->y);
    ball->FollowPath(Path(prediction->Plot(*ball, aim)));
    // Clearing the aim makes the next Update hide the prediction, and a further release launches
    // nothing until a new aim is stored.
    lastPointerDirection.reset();
}

void PlayerPathPredictionManager::Update() {
    auto* prediction = PlayerPathPrediction::Instance();
    Player* ball = Player::Instance();
    if (!lastPointerDirection || !CanDraw() || !prediction || !ball) {
        // Goes through the helper because the prediction itself may be the thing that is missing.
        ShowPrediction(false);
        return;
    }
    prediction->Plot(*ball, Engine::Vector2(lastPointerDirection->x, lastPointerDirection->y));
}

} // namespace Kestro::Skyrondel::PlayerManagement
