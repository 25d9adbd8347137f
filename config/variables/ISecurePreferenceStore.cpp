#include "config/variables/ISecurePreferenceStore.h"

#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

namespace {

std::shared_ptr<ISecurePreferenceStore>& Slot() {
    static std::shared_ptr<ISecurePreferenceStore>& slot = *new std::shared_ptr<ISecurePreferenceStore>();
    static const bool registered = Engine::StaticReset::Register([] { slot.reset(); });
    (void)registered;
    return slot;
}

} // namespace

ISecurePreferenceStore& ISecurePreferenceStore::Current() {
    const auto& store = Slot();
    if (!store) throw Engine::InvalidOperationException("No secure preference store is installed");
    return *store;
}

void ISecurePreferenceStore::Install(std::shared_ptr<ISecurePreferenceStore> store) {
    Slot() = std::move(store);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
