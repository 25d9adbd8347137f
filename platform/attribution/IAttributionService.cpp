/*
 * Holds the one installed attribution service in a resettable slot and creates the recording one
 * on first use.
 */
#include "platform/attribution/IAttributionService.h"

#include "engine/base/ResettableStatic.h"
#include "platform/attribution/RecordingAttributionService.h"

namespace Platform {

namespace {

std::shared_ptr<IAttributionService>& Slot() {
    static Engine::ResettableStatic<std::shared_ptr<IAttributionService>> service;
    return *service;
}

} // namespace

IAttributionService& IAttributionService::Instance() {
    auto& service = Slot();
    if (!service) service = std::make_shared<RecordingAttributionService>();
    return *service;
}

// Storing null empties the slot, so the next Instance call creates a fresh recording service.
void IAttributionService::Install(std::shared_ptr<IAttributionService> service) { Slot() = std::move(service); }

} // namespace Platform
