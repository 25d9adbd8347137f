#pragma once
// Starts a tween as a routine hosted by a behaviour (dropped when the host's object goes
// inactive or the host is destroyed) and picks its target. The first step runs inside the
// call; the handle can be waited on by another routine.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/AnimationData.h"

#include <memory>
#include <type_traits>

namespace Kestro::Skyrondel::Extensions {

class BehaviourAnimationExtension {
public:
    BehaviourAnimationExtension() = delete;

    template <class A>
    using Tween = std::shared_ptr<A>;

    // The behaviour itself when it is a T, else the first T in its object and children; a
    // tween of a scene object gets the behaviour's own object.
    template <Utility::Animations::Tween A>
    static Engine::RoutineHandle RunAnimation(Engine::Behaviour& behaviour, const Tween<A>& animation) {
        using T = typename A::TargetKind;
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return Run(behaviour, animation, behaviour.GetGameObject());
        } else {
            if (auto* self = dynamic_cast<T*>(&behaviour)) return Run(behaviour, animation, self);
            return Run(behaviour, animation, behaviour.GetComponentInChildren<T>());
        }
    }

    // The given component when it is a T, else the first T in its object and children.
    template <Utility::Animations::Tween A>
    static Engine::RoutineHandle RunAnimation(Engine::Behaviour& behaviour, const Tween<A>& animation,
                                              Engine::Component* target) {
        using T = typename A::TargetKind;
        if (auto* direct = dynamic_cast<T*>(target)) return Run(behaviour, animation, direct);
        return Run(behaviour, animation, target ? target->GetComponentInChildren<T>() : nullptr);
    }

    // The first T in the object and its children.
    template <Utility::Animations::Tween A>
    static Engine::RoutineHandle RunAnimation(Engine::Behaviour& behaviour, const Tween<A>& animation,
                                              Engine::GameObject* target) {
        using T = typename A::TargetKind;
        if constexpr (std::is_same_v<T, Engine::GameObject>) return Run(behaviour, animation, target);
        else return Run(behaviour, animation, target ? target->GetComponentInChildren<T>() : nullptr);
    }

private:
    static Engine::RoutineHandle Run(Engine::Behaviour& behaviour, const std::shared_ptr<Utility::Animations::AnimationData>& animation,
                                     Engine::Object* target) {
        return behaviour.StartRoutine(animation->Animate(target));
    }
};

} // namespace Kestro::Skyrondel::Extensions
