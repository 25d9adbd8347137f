/*
 * Keeps one shared service in a resettable slot; an Instance call that finds the slot empty fills
 * it with a FileNotificationService.
 */
#include "platform/notifications/ILocalNotificationService.h"

#include "engine/base/ResettableStatic.h"
#include "platform/notifications/FileNotificationService.h"

namespace Platform {

namespace {

std::shared_ptr<ILocalNotificationService>& Slot() {
    static Engine::ResettableStatic<std::shared_ptr<ILocalNotificationService>> service;
    return *service;
}

} // namespace

ILocalNotificationService& ILocalNotificationService::Instance() {
    auto& service = Slot();
    if (!service) service = std::make_shared<FileNotificationService>();
    return *service;
}

// This drops the slot's share of the old service, so do not keep a reference from Instance across
// the call.
void ILocalNotificationService::Install(std::shared_ptr<ILocalNotificationService> service) { Slot() = std::move(service); }

} // namespace Platform
