#pragma once
// Delayed calls hosted by a behaviour: at the end of the current frame, or once a wait
// instruction or a routine has run out. Each is a routine started on the host, so it is
// dropped when the host is disabled, its object goes inactive, or either is destroyed or
// marked for destruction first. A call's
// arguments are checked against the callee at compile time.
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Kestro::Extensions {

class BehaviourExtensions {
public:
    // The first step waits for the end of this frame; the next makes the call.
    static Engine::Routine CallAfterOneFrameRoutine(std::function<void()> action) {
        co_yield Engine::WaitForEndOfFrame{};
        action();
    }
    template <class T>
    static Engine::Routine CallAfterOneFrameRoutine(std::function<void(T)> action, T param) {
        return CallAfterOneFrameRoutine([action = std::move(action), param = std::move(param)] { action(param); });
    }
    template <class F, class... Args>
    static Engine::Routine CallAfterOneFrameRoutine(F del, Args... params) {
        return CallAfterOneFrameRoutine(Bind(std::move(del), std::move(params)...));
    }

    static Engine::Routine CallAfterInstructionRoutine(Engine::YieldValue instruction, std::function<void()> action) {
        co_yield std::move(instruction);
        action();
    }
    // Advances the routine one step per frame, whatever it yields; the call comes in the
    // step in which it ends.
    static Engine::Routine CallAfterInstructionRoutine(std::shared_ptr<Engine::IRoutine> instruction,
                                                       std::function<void()> action) {
        while (instruction->MoveNext()) co_yield nullptr;
        action();
    }
    template <class F, class... Args>
    static Engine::Routine CallAfterInstructionRoutine(Engine::YieldValue instruction, F action, Args... params) {
        return CallAfterInstructionRoutine(std::move(instruction), Bind(std::move(action), std::move(params)...));
    }
    template <class F, class... Args>
    static Engine::Routine CallAfterInstructionRoutine(std::shared_ptr<Engine::IRoutine> instruction, F action,
                                                       Args... params) {
        return CallAfterInstructionRoutine(std::move(instruction), Bind(std::move(action), std::move(params)...));
    }

    static void CallAfterOneFrame(Engine::Behaviour& host, std::function<void()> action) {
        host.StartRoutine(CallAfterOneFrameRoutine(std::move(action)));
    }
    template <class T>
    static void CallAfterOneFrame(Engine::Behaviour& host, std::function<void(T)> action, T param) {
        host.StartRoutine(CallAfterOneFrameRoutine<T>(std::move(action), std::move(param)));
    }
    template <class F, class... Args>
    static void CallAfterOneFrame(Engine::Behaviour& host, F del, Args... params) {
        host.StartRoutine(CallAfterOneFrameRoutine(Bind(std::move(del), std::move(params)...)));
    }

    template <class F, class... Args>
    static void CallAfterInstruction(Engine::Behaviour& host, Engine::YieldValue instruction, F action, Args... params) {
        host.StartRoutine(CallAfterInstructionRoutine(std::move(instruction), std::move(action), std::move(params)...));
    }
    template <class F, class... Args>
    static void CallAfterInstruction(Engine::Behaviour& host, std::shared_ptr<Engine::IRoutine> instruction, F action,
                                     Args... params) {
        host.StartRoutine(CallAfterInstructionRoutine(std::move(instruction), std::move(action), std::move(params)...));
    }
    template <class F, class... Args>
    static void CallAfterInstruction(Engine::Behaviour& host, Engine::Routine instruction, F action, Args... params) {
        CallAfterInstruction(host, Engine::ShareRoutine(std::move(instruction)),
                             std::move(action), std::move(params)...);
    }

    // Every T in the scene's roots and their descendants, inactive ones included, in
    // hierarchy order. The host is not used.
    template <class T>
    static std::vector<T*> FindObjectsInScene(const Engine::Behaviour&, const Engine::Scene& scene) {
        std::vector<T*> found;
        for (Engine::GameObject* root : scene.GetRootGameObjects())
            for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
        return found;
    }

private:
    template <class F, class... Args>
        requires std::is_invocable_v<F&, Args&...>
    static std::function<void()> Bind(F action, Args... params) {
        return [action = std::move(action), params = std::make_tuple(std::move(params)...)]() mutable {
            std::apply(action, params);
        };
    }
};

} // namespace Kestro::Extensions
