#pragma once
// While a scope is open, components added to objects wait for their Awake; Release runs
// Awake (for those on objects active in the hierarchy; the rest wake at their object's first
// activation) and, for active and enabled ones, OnEnable, in the order they were added. So a
// scene or template is complete before any of its code runs. A scope closed without
// Release (a failed build) drops the waiting list.
#include <vector>

namespace Engine {

class Behaviour;

class AwakeScope {
public:
    AwakeScope();
    ~AwakeScope();
    AwakeScope(const AwakeScope&) = delete;
    AwakeScope& operator=(const AwakeScope&) = delete;

    void Release();

    static bool IsOpen();
    static void Defer(Behaviour* behaviour);

private:
    bool released = false;
};

} // namespace Engine
