/*
 * Keeps modules in a vector of type keys and holders, searched linearly, so that registration
 * order is preserved for start-up and can be reversed for teardown. Registration, lookup and
 * removal all go through this one list. Module callbacks may call back into the registry, so the
 * loops that run them work on copies rather than on the live vector.
 */
#include "modules/core/ModuleManager.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "modules/core/ModuleNaming.h"

namespace Kestro::Modules::Core {
namespace {

constexpr const char* ModulesObjectName = "MODULES";

} // namespace

std::vector<std::pair<std::type_index, ModuleManager::Held>>& ModuleManager::Modules() {
    using Modules = std::vector<std::pair<std::type_index, Held>>;
    // Between tests the modules go with the other statics, without Dispose; moved out first,
    // since a module's destructor may look at the registry.
    static Engine::ResettableStatic<Modules> modules([](Modules& held) {
        auto dropped = std::move(held);
        held.clear();
    });
    return *modules;
}

IModule* ModuleManager::Find(std::type_index key) {
    for (const auto& [type, held] : Modules())
        if (type == key) return held.Get();
    return nullptr;
}

void ModuleManager::Store(std::type_index key, Held held, IModule* module) {
    try {
        // The duplicate check throws inside the try, so a second module under the same key ends as
        // a console warning and the first stays.
        for (const auto& entry : Modules())
            if (entry.first == key)
                throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                                ShortTypeName(key));
        // Stored before OnRegister runs, so the module can already be looked up from there; if
        // OnRegister throws, the error is logged and the entry remains.
        Modules().emplace_back(key, std::move(held));
        module->OnRegister();
    } catch (const std::exception& error) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, std::string("Module cannot be registered! ") + error.what());
    }
}

void ModuleManager::Unregister(std::type_index key) {
    auto& modules = Modules();
    auto found = std::find_if(modules.begin(), modules.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == modules.end()) return;
    // Held here too, so a Dispose that reaches the registry cannot destroy the module under it.
    Held held = found->second;
    // Still registered while it disposes, so its Dispose can find it and its neighbours.
    if (IModule* module = held.Get()) module->Dispose();
    // Searched again by key, because Dispose may have changed the vector and invalidated the
    // iterator found earlier.
    std::erase_if(modules, [&](const auto& entry) { return entry.first == key; });
}

void ModuleManager::UnregisterAllModules() {
    std::vector<std::type_index> keys;
    for (const auto& entry : Modules()) keys.push_back(entry.first);
    // A key whose module was already removed by another module's Dispose is simply skipped by
    // Unregister.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) Unregister(*key);
    // Drops modules that were registered during the teardown, without calling their Dispose.
    Modules().clear();
}

void ModuleManager::OnFinishLoading() {
    // The copy keeps owned modules alive and the loop valid if a callback registers or
    // unregisters; modules added meanwhile are not called in this pass.
    auto snapshot = Modules();
    for (const auto& entry : snapshot)
        if (IModule* module = entry.second.Get()) module->OnGameInitialized();
}

std::size_t ModuleManager::Count() { return Modules().size(); }

void ModuleManager::WarnAlreadyRegistered(std::type_index key) {
    Engine::Console::Report(Engine::ConsoleSeverity::Warning,
                            "[Modules] - Module " + ShortTypeName(key) + " already registered!");
}

Engine::GameObject& ModuleManager::ModulesObject() {
    for (Engine::GameObject* root : Engine::SceneManager::ActiveScene().GetRootGameObjects())
        if (root->Name() == ModulesObjectName) return *root;
    return *Engine::GameObject::Create(ModulesObjectName);
}

} // namespace Kestro::Modules::Core
