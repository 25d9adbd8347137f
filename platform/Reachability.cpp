/*
 * Looks the setting up at each call, so replaced settings count at once; no network is probed.
 */
#include "platform/Reachability.h"

#include "platform/Settings.h"

namespace Platform {

bool Reachability::IsReachable() { return Settings::Current().Bool("NetworkReachable"); }

} // namespace Platform
