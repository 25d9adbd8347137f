/*
 * Keeps one plain, non-owning pointer per slot, which Attach fills, Detach empties and Run calls
 * through.
 */
#include "engine/runtime/FrameService.h"

#include "engine/base/Exceptions.h"

#include <array>
#include <string>

namespace Engine::FrameServices {
namespace {
constexpr std::size_t SlotCount = 2;

// Built on first use, so a service may attach while other statics are still being constructed.
std::array<FrameService*, SlotCount>& Slots() {
    static std::array<FrameService*, SlotCount> slots{};
    return slots;
}

FrameService*& SlotOf(FrameSlot slot) { return Slots()[static_cast<std::size_t>(slot)]; }
} // namespace

void Attach(FrameSlot slot, FrameService& service) {
    FrameService*& held = SlotOf(slot);
    if (held && held != &service)
        throw InvalidOperationException("The frame slot " + std::to_string(static_cast<int>(slot)) +
                                        " already has a service.");
    held = &service;
}

void Detach(FrameSlot slot, FrameService& service) {
    FrameService*& held = SlotOf(slot);
    // Only the holder can empty the slot; a late Detach by another service leaves the current one
    // in place.
    if (held == &service) held = nullptr;
}

void Run(FrameSlot slot) {
    if (FrameService* service = SlotOf(slot)) service->RunFrame();
}

} // namespace Engine::FrameServices
