#include "framework/animations/RectTransformMoveAnimation.h"

#include "framework/animations/MovementAnimation.h"

namespace Kestro::Skyrondel::Utility::Animations {

std::shared_ptr<Engine::IRoutine> RectTransformMoveAnimation::Animate(Engine::Object* target) {
    SetTarget(target);
    Engine::RectTransform& rect = TargetOrThrow();
    Engine::Rect world = GetWorldRect(rect);
    auto movement = std::make_shared<MovementAnimation>();
    movement->SetEndPoint(rect.Position() + Engine::Vector3(xOffset * world.width, yOffset * world.height, 0));
    movement->SetAnimationTime(AnimationTime());
    movement->SetEasing(Easing());
    movement->SetEasingType(EasingType());
    return movement->Animate(target);
}

} // namespace Kestro::Skyrondel::Utility::Animations
