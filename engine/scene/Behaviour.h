#pragma once
// A component that can be enabled and receives the engine's callbacks, all virtual and
// empty. Overrides in bases that subclasses extend call the base first. A behaviour hosts
// routines: they run until they end, are stopped, or the host's object becomes inactive
// in the hierarchy or the host is destroyed; disabling the component alone keeps them.
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Collision2D;
class Collider2D;
class RoutineState;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

    // Runs the routine's first step now. A host that is destroyed or inactive in the
    // hierarchy starts nothing: the failure is logged and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::shared_ptr<IRoutine> routine);
    // Stops a routine of this host; other hosts' routines and empty handles are ignored.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;

    // The lifecycle as the engine drives it. Each callback runs at most once per state
    // change; what it throws is logged.
    bool HasAwoken() const { return awoken; }
    bool HasStarted() const { return started; }
    bool IsEnableCalled() const { return enableCalled; }
    void RunAwake();
    void RunStart();
    // OnEnable when awake, enabled and active in the hierarchy and not yet enabled.
    void RefreshEnabledState();
    // OnDisable when enabled, then drops the routines when the object is inactive.
    void RunDisable(bool dropRoutines);

protected:
    void TearDown() override;

private:
    friend class BehaviourRegistry;
    friend class RoutineScheduler;

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    std::size_t registryIndex = 0;
    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace Engine
