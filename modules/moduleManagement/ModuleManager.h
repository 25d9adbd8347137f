#pragma once
// A plain singleton that makes one service module, keeps it and tracks whether the module
// has finished loading: Done turns true at the module's first finish and stays true.
#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/Singleton.h"
#include "modules/moduleManagement/AppData.h"

namespace Kestro::Skyrondel::Utility::ModuleManagement {

template <class TSelf, class TModule>
class ModuleManager : public Singletons::Singleton<TSelf> {
public:
    virtual ~ModuleManager() = default;

    TModule* Module() const { return module.Get(); }
    void SetModule(TModule* value) { module = value; }
    bool Done() const { return done; }
    void SetDone(bool value) { done = value; }
    bool IsDone() const { return done; }

    // Makes the module on the object and marks Done when it reports that it has finished.
    void Setup(Engine::GameObject& object, const AppData& appData) {
        module = CreateModule(object, appData);
        AddModuleFinished([this] { done = true; });
    }

    // The module's finished event; its storage is the subclass's.
    virtual Engine::EventToken AddModuleFinished(std::function<void()> listener) = 0;
    virtual void RemoveModuleFinished(Engine::EventToken token) = 0;
    // Makes, sets up and registers the module.
    virtual TModule* CreateModule(Engine::GameObject& object, const AppData& appData) = 0;

protected:
    ModuleManager() = default;

private:
    Engine::Ref<TModule> module;
    bool done = false;
};

} // namespace Kestro::Skyrondel::Utility::ModuleManagement
