#include "platform/attribution/IAttributionService.h"

#include "engine/base/StaticReset.h"
#include "platform/attribution/RecordingAttributionService.h"

namespace Platform {

namespace {

std::shared_ptr<IAttributionService>& Slot() {
    static std::shared_ptr<IAttributionService> service;
    static const bool registered = Engine::StaticReset::Register([] { Slot().reset(); });
    (void)registered;
    return service;
}

} // namespace

IAttributionService& IAttributionService::Instance() {
    auto& service = Slot();
    if (!service) service = std::make_shared<RecordingAttributionService>();
    return *service;
}

void IAttributionService::Install(std::shared_ptr<IAttributionService> service) { Slot() = std::move(service); }

} // namespace Platform
