#pragma once
// The process-wide registry of service modules: at most one module per type, handed out by
// that type (the type named at registration, not the module's own class). A module that is
// a scene component stays owned by its object and is held here by a weak reference; any
// other module is owned by the registry.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "modules/core/IModule.h"

namespace Kestro::Modules::Core {

class ModuleManager {
public:
    // Stores the module under T and calls its OnRegister. A module already stored under T
    // stays; the failure is logged and the given module is returned unregistered. A scene
    // component is passed by pointer (its object owns it), any other module shared.
    template <class T>
        requires(std::is_base_of_v<IModule, T> && std::is_base_of_v<Engine::Object, T>)
    static T* RegisterModule(T* module) {
        Store(typeid(T), Held::Of(module), module);
        return module;
    }
    template <class T>
        requires std::is_base_of_v<IModule, T>
    static std::shared_ptr<T> RegisterModule(std::shared_ptr<T> module) {
        Store(typeid(T), Held::Owning(module), module.get());
        return module;
    }

    // The module stored under T, else a new one: a component on an existing object of type T
    // or on the "MODULES" object; otherwise made with T's parameterless constructor.
    template <class T>
        requires std::is_base_of_v<IModule, T>
    static T* RegisterModule() {
        if (IModule* stored = Find(typeid(T))) {
            WarnAlreadyRegistered(typeid(T));
            return Cast<T>(stored);
        }
        if constexpr (std::is_base_of_v<Engine::Behaviour, T>) {
            T* component = Engine::FindObjectOfType<T>();
            if (!component) component = ModulesObject().template AddComponent<T>();
            return RegisterModule<T>(component);
        } else {
            return RegisterModule<T>(std::make_shared<T>()).get();
        }
    }

    // The module stored under T, or null; never makes one.
    template <class T>
    static T* GetModule() {
        IModule* stored = Find(typeid(T));
        return stored ? Cast<T>(stored) : nullptr;
    }

    // Calls Dispose of the module stored under T and removes it.
    template <class T>
    static void UnregisterModule() {
        Unregister(typeid(T));
    }

    // From the last registered to the first: Dispose and remove; then the map is empty.
    static void UnregisterAllModules();
    // OnGameInitialized of every registered module, in registration order.
    static void OnFinishLoading();
    static std::size_t Count();

private:
    // A module as the registry holds it.
    struct Held {
        std::shared_ptr<IModule> owned;
        Engine::Ref<IModule> component;
        IModule* Get() const { return owned ? owned.get() : component.Get(); }

        template <class T>
        static Held Of(T* module) {
            Held held;
            held.component = Engine::Ref<IModule>(module);
            return held;
        }
        static Held Owning(std::shared_ptr<IModule> module) {
            Held held;
            held.owned = std::move(module);
            return held;
        }
    };

    template <class T>
    static T* Cast(IModule* stored) {
        if (auto* typed = dynamic_cast<T*>(stored)) return typed;
        throw Engine::InvalidCastException("The module stored under this type is of another type.");
    }

    static void Store(std::type_index key, Held held, IModule* module);
    static IModule* Find(std::type_index key);
    static void Unregister(std::type_index key);
    static void WarnAlreadyRegistered(std::type_index key);
    static Engine::GameObject& ModulesObject();

    static std::vector<std::pair<std::type_index, Held>>& Modules();
};

} // namespace Kestro::Modules::Core
