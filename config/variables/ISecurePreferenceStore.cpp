#include "config/variables/ISecurePreferenceStore.h"

#include "config/variables/SecurePrefsStore.h"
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
    auto& store = Slot();
    if (!store) store = std::make_shared<SecurePrefsStore>();
    return *store;
}

void ISecurePreferenceStore::Install(std::shared_ptr<ISecurePreferenceStore> store) {
    Slot() = std::move(store);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
