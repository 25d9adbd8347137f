#pragma once
// Loads one configured scene, on its first frame (changeOnAwake) or on the frame after all
// of a set of readiness tests hold. The tests run once per frame, in order, stopping at the
// first that does not hold; one that throws is logged and testing goes on the next frame,
// so start-up never stalls silently.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A component singleton: it adds no creation work of its own.
class SceneChanger : public Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<SceneChanger> {
public:
    using Condition = std::function<bool()>;
    using Conditions = std::vector<Condition>;

    // Set in the scene description.
    std::string sceneName;
    bool changeOnAwake = false;

    void Update() override;

    // Starts a check routine that keeps the given array, not a copy: later changes to it
    // are seen. No test runs during the call.
    void ChangeWhenAll(std::shared_ptr<Conditions> conditions);
    // Loads sceneName in single mode, then destroys this component (not its object).
    void ChangeScene();

private:
    static Engine::Routine CheckRoutine(Engine::Ref<SceneChanger> self, std::shared_ptr<Conditions> conditions);
};
