#pragma once
// Whether the device has a network connection, as the phone services ask for it. The
// desktop has no such signal: the setting "NetworkReachable" (true by default) answers.
namespace Platform {

class Reachability {
public:
    static bool IsReachable();
};

} // namespace Platform
