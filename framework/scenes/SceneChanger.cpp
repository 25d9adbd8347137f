/*
 * Loads the configured scene from Update or from a routine that polls a shared list of tests; both
 * paths end in ChangeScene, which also destroys the component.
 */
#include "framework/scenes/SceneChanger.h"

#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

ENGINE_REFLECT(SceneChanger, "SceneChanger", Engine::ModuleNames::Framework) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<SceneChanger>>()
        .Field("sceneName", &SceneChanger::sceneName)
        .Field("changeOnAwake", &SceneChanger::changeOnAwake);
}

namespace {
bool AllHold(const SceneChanger::Conditions& conditions) {
    for (const auto& condition : conditions)
        if (!condition()) return false;
    // An empty list counts as ready, so the change then comes at the routine's first check.
    return true;
}
} // namespace

void SceneChanger::Update() {
    if (changeOnAwake) ChangeScene();
}

void SceneChanger::ChangeWhenAll(std::shared_ptr<Conditions> conditions) {
    StartRoutine(CheckRoutine(Engine::Ref<SceneChanger>(this), std::move(conditions)));
}

void SceneChanger::ChangeScene() {
    Engine::SceneManager::LoadScene(sceneName);
    Engine::Object::Destroy(this);
}

Engine::Routine SceneChanger::CheckRoutine(Engine::Ref<SceneChanger> self, std::shared_ptr<Conditions> conditions) {
    while (true) {
        // The yield comes before the tests, and continue leads back to it, so a test that throws
        // on every try still lets a frame pass between tries.
        co_yield nullptr;
        bool ready = false;
        try {
            ready = AllHold(*conditions);
        } catch (...) {
            Engine::Console::ReportCurrentException();
            continue;
        }
        // self is checked after the tests because they run outside code that may destroy the
        // component.
        if (ready && self) {
            self->ChangeScene();
            co_return;
        }
    }
}
