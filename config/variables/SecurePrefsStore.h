#pragma once
// The game's secure preferences as the store of the saved game variables; the store in use
// when no other is installed.
#include "config/variables/ISecurePreferenceStore.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class SecurePrefsStore : public ISecurePreferenceStore {
public:
    bool Has(const std::string& key) const override;
    // Converts to the default's kind: an integer, float, boolean or text.
    Engine::Box Get(const std::string& key, const Engine::Box& defaultValue) const override;
    void Set(const std::string& key, const Engine::Box& value, bool executeSave) override;
    void Save() override;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
