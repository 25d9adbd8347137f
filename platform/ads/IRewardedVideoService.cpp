/*
 * Holds the one installed ad service in a resettable slot and creates the desktop one on first
 * use.
 */
#include "platform/ads/IRewardedVideoService.h"

#include "engine/base/ResettableStatic.h"
#include "platform/ads/DesktopRewardedVideoService.h"

namespace Platform {

namespace {

std::shared_ptr<IRewardedVideoService>& Slot() {
    static Engine::ResettableStatic<std::shared_ptr<IRewardedVideoService>> service;
    return *service;
}

} // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    // Reached by a value cast from a number outside the enum.
    return "";
}

std::string RewardedVideo::Describe() const { return "RewardedVideo(" + placementId + " #" + std::to_string(serial) + ")"; }

IRewardedVideoService& IRewardedVideoService::Instance() {
    auto& service = Slot();
    // The reference makes this assignment fill the slot itself, so later calls get the same
    // service and its initialisation times.
    if (!service) service = std::make_shared<DesktopRewardedVideoService>();
    return *service;
}

void IRewardedVideoService::Install(std::shared_ptr<IRewardedVideoService> service) { Slot() = std::move(service); }

} // namespace Platform
