#pragma once
// A component that can be enabled and receives the engine's callbacks, all virtual and
// empty. Overrides in bases that subclasses extend call the base first. A behaviour hosts
// routines (its delayed calls and tasks are routines too): they run until they end or are
// stopped, and end without a further step when the behaviour is disabled, its object
// becomes inactive in the hierarchy, or it is destroyed or marked for destruction;
// enabling it again does not restart them. Listeners added with Listen are removed when it
// is destroyed, after its own OnDestroy.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHost.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

class Collision2D;
class Collider2D;
class Behaviour : public Component, public RoutineHost {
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

    // Runs the routine's first step now. A host that is destroyed, marked for destruction
    // or inactive in the hierarchy starts nothing: the failure is logged and the handle is
    // empty.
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
    // OnDisable when enabled, then drops the routines.
    void RunDisable();
    // From Destroy on this behaviour or its object: its routines end now.
    void EndRoutinesForDestruction();

    bool CanStartRoutines() const override;
    std::string RoutineHostName() const override;

protected:
    // Subscribes to the event until this behaviour is destroyed. A listener wanted only while
    // enabled belongs in a Subscriptions of the behaviour's own, cleared in OnDisable.
    template <class... Args, class Callable>
    void Listen(Event<Args...>& event, Callable&& handler) {
        listening.Add(event, std::forward<Callable>(handler));
    }
    // Keeps a subscription made elsewhere (an event behind a function) for the same time.
    void Listen(Subscription subscription) { listening.Add(std::move(subscription)); }

    void TearDown() override;
    void OnDestroyRequested() override { EndRoutinesForDestruction(); }

private:
    friend class BehaviourRegistry;

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    bool destructionPending = false;
    std::array<std::size_t, 4> registryIndex{}; // on each of the registry's lists
    Subscriptions listening;
};

} // namespace Engine
