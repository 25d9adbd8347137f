/*
 * Holds the one store that the variables read from and save to. Current creates the default store
 * on demand, and Install replaces whatever is held.
 */
#include "config/variables/ISecurePreferenceStore.h"

#include "config/variables/SecurePrefsStore.h"
#include "engine/base/ResettableStatic.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

namespace {

std::shared_ptr<ISecurePreferenceStore>& Slot() {
    static Engine::ResettableStatic<std::shared_ptr<ISecurePreferenceStore>> slot;
    return *slot;
}

} // namespace

ISecurePreferenceStore& ISecurePreferenceStore::Current() {
    auto& store = Slot();
    // Installing a null pointer therefore brings the default store back on the next call.
    if (!store) store = std::make_shared<SecurePrefsStore>();
    return *store;
}

void ISecurePreferenceStore::Install(std::shared_ptr<ISecurePreferenceStore> store) {
    Slot() = std::move(store);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
