/*
 * Checks the life of modules in a static registry keyed by type: registration, lookup, the notice
 * that loading is finished, and disposal. The test modules append their callbacks to one shared
 * list, so a test can compare both which calls happened and in what order. Problems during
 * registration surface as captured warnings rather than exceptions. Plain modules are ordinary
 * objects, while component modules also live on a scene object.
 */
#include "modules/core/ModuleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Kestro::Modules::Core::IModule;
using Kestro::Modules::Core::ModuleManager;
using TestSupport::LogCapture;
using Engine::ConsoleSeverity;

// Shared by the module classes below and emptied before each test, so a test sees just its own
// calls.
std::vector<std::string> calls;

class CountingModule : public IModule {
public:
    // The name prefixes recorded calls, which tells two instances of the same type apart.
    explicit CountingModule(std::string name = "plain") : name(std::move(name)) {}
    void OnRegister() override { calls.push_back(name + ".OnRegister"); }
    void OnGameInitialized() override { calls.push_back(name + ".OnGameInitialized"); }
    void Dispose() override { calls.push_back(name + ".Dispose"); }
    std::string name;
};

// A type of its own gives this module a separate key, so it can be registered beside its base
// class.
class OtherModule : public CountingModule {
public:
    OtherModule() : CountingModule("other") {}
};

class ComponentModule : public Engine::Behaviour, public IModule {
public:
    void OnRegister() override { calls.push_back("component.OnRegister"); }
    void OnGameInitialized() override {}
    void Dispose() override {}
};

// Adds nothing but a second component type, since one type can hold only one registration.
class SecondComponentModule : public ComponentModule {};

class ModuleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // As a fixture member it is constructed before SetUp and captures for the whole test.
    LogCapture log;
};

TEST_F(ModuleManagerTest, GetModuleBeforeRegistrationIsNullAndRegistersNothing) {
    EXPECT_EQ(ModuleManager::GetModule<CountingModule>(), nullptr);
    EXPECT_EQ(ModuleManager::Count(), 0u);
}

TEST_F(ModuleManagerTest, SecondInstanceUnderTheSameTypeLeavesTheFirstAndIsLogged) {
    auto first = std::make_shared<CountingModule>("first");
    auto second = std::make_shared<CountingModule>("second");
    ModuleManager::RegisterModule(first);
    auto returned = ModuleManager::RegisterModule(second);

    // The caller gets back the instance it passed, although the registry kept the first. The
    // return value therefore does not prove that a module was stored, and the rejected one gets no
    // OnRegister call.
    EXPECT_EQ(returned, second);
    EXPECT_EQ(ModuleManager::GetModule<CountingModule>(), first.get());
    EXPECT_EQ(calls, std::vector<std::string>{"first.OnRegister"});
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning,
                             "Module cannot be registered! An item with the same key has already been added."));
}

TEST_F(ModuleManagerTest, ParameterlessRegistrationReturnsTheStoredModuleWithAWarning) {
    // Without an argument the manager makes the module itself; a repeated call hands back the
    // stored one and does not run OnRegister again.
    CountingModule* made = ModuleManager::RegisterModule<CountingModule>();
    EXPECT_EQ(ModuleManager::RegisterModule<CountingModule>(), made);
    EXPECT_EQ(calls, std::vector<std::string>{"plain.OnRegister"});
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning, "[Modules] - Module CountingModule already registered!"));
}

TEST_F(ModuleManagerTest, FailingOnRegisterIsLoggedAndTheModuleStaysRegistered) {
    struct Failing : CountingModule {
        // The exception does not reach the caller: its text is appended to the same warning prefix
        // that a duplicate key uses.
        void OnRegister() override { throw Engine::InvalidOperationException("not ready"); }
    };
    auto module = std::make_shared<Failing>();
    ModuleManager::RegisterModule(module);
    EXPECT_EQ(ModuleManager::GetModule<Failing>(), module.get());
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning, "Module cannot be registered! not ready"));
}

TEST_F(ModuleManagerTest, UnregisterDisposesOnceAndUnknownTypesAreIgnored) {
    // Nothing is registered yet here, and nothing is left at the third call; both must pass
    // without a Dispose.
    ModuleManager::UnregisterModule<CountingModule>();
    ModuleManager::RegisterModule<CountingModule>();
    ModuleManager::UnregisterModule<CountingModule>();
    ModuleManager::UnregisterModule<CountingModule>();
    EXPECT_EQ(ModuleManager::GetModule<CountingModule>(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain.OnRegister", "plain.Dispose"}));
}

TEST_F(ModuleManagerTest, AModuleIsStillRegisteredWhileItDisposes) {
    struct Looking : CountingModule {
        // Dispose may still look its own module up, because the entry is removed only after it
        // returns. Removing the entry first would record "gone".
        void Dispose() override { calls.push_back(ModuleManager::GetModule<Looking>() == this ? "found" : "gone"); }
    };
    ModuleManager::RegisterModule<Looking>();
    ModuleManager::UnregisterModule<Looking>();
    EXPECT_EQ(calls, (std::vector<std::string>{"plain.OnRegister", "found"}));
    EXPECT_EQ(ModuleManager::GetModule<Looking>(), nullptr);
}

TEST_F(ModuleManagerTest, FinishLoadingGoesInRegistrationOrderAndUnregisterAllInReverse) {
    ModuleManager::RegisterModule<CountingModule>();
    ModuleManager::RegisterModule<OtherModule>();
    // Drops the two OnRegister entries so that the comparison covers only loading and teardown.
    calls.clear();
    ModuleManager::OnFinishLoading();
    // Reverse order lets a later module still rely on an earlier one while it is disposed.
    ModuleManager::UnregisterAllModules();
    EXPECT_EQ(calls, (std::vector<std::string>{"plain.OnGameInitialized", "other.OnGameInitialized", "other.Dispose",
                                               "plain.Dispose"}));
    EXPECT_EQ(ModuleManager::Count(), 0u);
}

TEST_F(ModuleManagerTest, ComponentModulesGoOnOneModulesObject) {
    ComponentModule* first = ModuleManager::RegisterModule<ComponentModule>();
    SecondComponentModule* second = ModuleManager::RegisterModule<SecondComponentModule>();

    ASSERT_NE(first, nullptr);
    // Counting the scene's roots by name shows that the second registration reused the object
    // instead of making another of the same name.
    int modulesObjects = 0;
    for (Engine::GameObject* root : Engine::SceneManager::ActiveScene().GetRootGameObjects())
        if (root->Name() == "MODULES") ++modulesObjects;
    EXPECT_EQ(modulesObjects, 1);
    EXPECT_EQ(first->GetGameObject(), second->GetGameObject());
    EXPECT_EQ(first->GetGameObject()->Name(), "MODULES");
}

TEST_F(ModuleManagerTest, ExistingComponentIsRegisteredAndADestroyedOneReadsAsNull) {
    // A component already in the scene is adopted, so no second one is created on the modules
    // object.
    auto* component = Engine::GameObject::Create("Loader")->AddComponent<ComponentModule>();
    EXPECT_EQ(ModuleManager::RegisterModule<ComponentModule>(), component);

    // The module is destroyed without being unregistered, so lookup has to notice the dead
    // component and give null rather than a stale pointer.
    Engine::Object::DestroyImmediate(component->GetGameObject());
    EXPECT_EQ(ModuleManager::GetModule<ComponentModule>(), nullptr);
}

} // namespace
