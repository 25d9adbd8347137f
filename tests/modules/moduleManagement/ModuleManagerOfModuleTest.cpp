/*
 * Checks that a manager creates its module during setup and becomes done when the module first
 * finishes. LoadingManager supplies the creation and listener hooks that the shared base class
 * calls, and LoadingModule raises the event that drives them.
 */
#include "modules/moduleManagement/ModuleManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"

namespace {

using namespace Kestro::Skyrondel::Utility::ModuleManagement;

// A module that drops its finished listeners after each raise.
class LoadingModule : public Engine::Behaviour {
public:
    Engine::Event<> Finished;
    std::string key;
    void Finish() {
        Finished.Raise();
        Finished.Clear();
    }
};

class LoadingManager : public ModuleManager<LoadingManager, LoadingModule> {
public:
    int finishes = 0;
    Engine::EventToken AddModuleFinished(std::function<void()> listener) override {
        // Wrapping the listener counts how often it really runs, which the done flag alone cannot
        // show.
        return Module()->Finished.Add([this, listener] {
            ++finishes;
            listener();
        });
    }
    void RemoveModuleFinished(Engine::EventToken token) override { Module()->Finished.Remove(token); }
    LoadingModule* CreateModule(Engine::GameObject& object, const AppData& appData) override {
        auto* made = object.AddComponent<LoadingModule>();
        made->key = appData.apiKey;
        return made;
    }

private:
    // The constructor is private, so the singleton base needs friendship to build the instance.
    friend class Kestro::Skyrondel::Utility::Singletons::Singleton<LoadingManager>;
    LoadingManager() = default;
};

TEST(ModuleManagerOfModuleTest, DoneTurnsTrueAtTheFirstFinishOnly) {
    LoadingManager& manager = LoadingManager::Instance();
    EXPECT_EQ(manager.Module(), nullptr);
    manager.Setup(*Engine::GameObject::Create("Loader"), AppData{"key"});
    ASSERT_NE(manager.Module(), nullptr);
    EXPECT_EQ(manager.Module()->key, "key");
    EXPECT_FALSE(manager.IsDone());

    manager.Module()->Finish();
    // The first finish cleared the listeners, so this one reaches none: the manager stays done and
    // the count stays at 1.
    manager.Module()->Finish();
    EXPECT_TRUE(manager.IsDone());
    EXPECT_EQ(manager.finishes, 1);
}

} // namespace
