/*
 * Builds a pooled tween, sets its target and duration, and runs it on the host component. The
 * returned handle lets a routine wait for the end of the move, as the button row does before it
 * hides.
 */
#include "screens/MenuMoves.h"

#include "engine/base/RecyclingPool.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/RectTransformMoveAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include <memory>

namespace Kestro::Skyrondel::UI::Popups {

using Extensions::BehaviourAnimationExtension;

// Offsets are multiples of the host's own size: widths 0 and heights -1 shift it down by one full
// height.
Engine::RoutineHandle MoveBySize(Engine::Behaviour& host, float widths, float heights, float seconds) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::RectTransformMoveAnimation>();
    tween->SetXOffset(widths);
    tween->SetYOffset(heights);
    tween->SetAnimationTime(seconds);
    return BehaviourAnimationExtension::RunAnimation(host, tween, host.GetGameObject()->GetRectTransform());
}

Engine::RoutineHandle MoveToPoint(Engine::Behaviour& host, Engine::Vector3 point, float seconds) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::MovementAnimation>();
    // An absolute end point, so the result does not depend on where an earlier move left the host.
    tween->SetEndPoint(point);
    tween->SetAnimationTime(seconds);
    return BehaviourAnimationExtension::RunAnimation(host, tween, &host.GetTransform());
}

} // namespace Kestro::Skyrondel::UI::Popups
