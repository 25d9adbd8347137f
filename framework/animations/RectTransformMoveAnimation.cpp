#include "framework/animations/RectTransformMoveAnimation.h"

#include "framework/animations/MovementAnimation.h"
#include "engine/base/RecyclingPool.h"
#include "engine/routines/Routine.h"

namespace Kestro::Skyrondel::Utility::Animations {
namespace {

// Steps the movement, handing it this tween's abort and showing its clock as this tween's,
// so a collection that judges its children by their clocks and aborts them sees the move.
Engine::Routine Forwarded(std::shared_ptr<RectTransformMoveAnimation> move, std::shared_ptr<MovementAnimation> movement,
                          std::shared_ptr<Engine::IRoutine> steps) {
    while (true) {
        if (move->IsAborted()) movement->Abort();
        const bool more = steps->MoveNext();
        move->SetRuntime(movement->Runtime());
        if (!more) break;
        co_yield steps->Current();
    }
}

} // namespace

std::shared_ptr<Engine::IRoutine> RectTransformMoveAnimation::Animate(Engine::Object* target) {
    SetTarget(target);
    Engine::RectTransform& rect = TargetOrThrow();
    Engine::Rect world = GetWorldRect(rect);
    auto movement = Engine::RecyclingPool::MakeShared<MovementAnimation>();
    movement->SetEndPoint(rect.Position() + Engine::Vector3(xOffset * world.width, yOffset * world.height, 0));
    movement->SetAnimationTime(AnimationTime());
    movement->SetEasing(Easing());
    movement->SetEasingType(EasingType());
    auto steps = movement->Animate(target);
    return Engine::ShareRoutine(
        Forwarded(std::static_pointer_cast<RectTransformMoveAnimation>(shared_from_this()), movement, std::move(steps)));
}

} // namespace Kestro::Skyrondel::Utility::Animations
