#pragma once
// The contract of a service module kept by the module registry.
namespace Kestro::Modules::Core {

class IModule {
public:
    virtual ~IModule() = default;
    // Called once by the registry right after the module was stored.
    virtual void OnRegister() = 0;
    // Called by ModuleManager::OnFinishLoading on every registered module.
    virtual void OnGameInitialized() = 0;
    // Called by the registry when the module is unregistered.
    virtual void Dispose() = 0;
};

} // namespace Kestro::Modules::Core
