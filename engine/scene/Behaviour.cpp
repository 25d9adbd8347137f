/*
 * Turns changes of the enabled flag, the object's activity and destruction into lifecycle
 * callbacks. Each step sets its flag before it calls out, so a nested call from a callback finds
 * the change already made, and Console::Guard takes what the callback throws. Routine calls go to
 * RoutineScheduler with this behaviour as host.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Console.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"

namespace Engine {

// Covers a behaviour deleted without TearDown, so that the registry keeps no pointer to it.
Behaviour::~Behaviour() {
    BehaviourRegistry::Remove(this);
    RoutineScheduler::DropAll(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    HierarchyChanges::Mark();
    if (value) RefreshEnabledState();
    else RunDisable();
}

bool Behaviour::IsActiveAndEnabled() const { return enabled && GetGameObject() && GetGameObject()->ActiveInHierarchy(); }

void Behaviour::RunAwake() {
    if (awoken || IsDestroyed()) return;
    awoken = true;
    Console::Guard([this] { Awake(); });
}

void Behaviour::RunStart() {
    if (started) return;
    started = true;
    Console::Guard([this] { Start(); });
}

void Behaviour::RefreshEnabledState() {
    // Awake must come first, and enableCalled blocks a second OnEnable until RunDisable clears it.
    if (!awoken || enableCalled || IsDestroyed() || !IsActiveAndEnabled()) return;
    enableCalled = true;
    Console::Guard([this] { OnEnable(); });
}

void Behaviour::RunDisable() {
    if (enableCalled) {
        enableCalled = false;
        Console::Guard([this] { OnDisable(); });
    }
    // Outside the check above, because CanStartRoutines does not ask for an enabled behaviour:
    // routines may exist though OnEnable was never called.
    RoutineScheduler::DropAll(*this);
}

void Behaviour::EndRoutinesForDestruction() {
    // Stays set, so CanStartRoutines refuses new routines between the request and the destruction
    // itself.
    destructionPending = true;
    RoutineScheduler::DropAll(*this);
}

bool Behaviour::CanStartRoutines() const {
    GameObject* object = GetGameObject();
    return !IsDestroyed() && !destructionPending && object && object->ActiveInHierarchy();
}

std::string Behaviour::RoutineHostName() const { return GetGameObject() ? GetGameObject()->Name() : Name(); }

void Behaviour::TearDown() {
    RunDisable();
    // A behaviour whose Awake never ran gets no OnDestroy either.
    if (awoken) Console::Guard([this] { OnDestroy(); });
    // After OnDestroy, so that its own code still hears what it raises on the way out.
    listening.Clear();
    // OnDestroy may have started routines; they go too.
    RoutineScheduler::DropAll(*this);
    BehaviourRegistry::Remove(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartRoutine(ShareRoutine(std::move(routine)));
}

RoutineHandle Behaviour::StartRoutine(std::shared_ptr<IRoutine> routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(*this, handle); }

void Behaviour::StopAllRoutines() { RoutineScheduler::DropAll(*this); }

std::size_t Behaviour::RunningRoutineCount() const { return RoutineScheduler::CountOf(*this); }

} // namespace Engine
