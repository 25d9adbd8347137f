#pragma once
// The encrypted key-value store that keeps the saved game variables, as the variables use
// it: the game's secure preferences unless another store is installed (tests install an
// in-memory one).
#include <memory>
#include <string>

#include "engine/reflection/Box.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class ISecurePreferenceStore {
public:
    virtual ~ISecurePreferenceStore() = default;

    virtual bool Has(const std::string& key) const = 0;
    // The stored value converted to the kind of defaultValue (a stored 64-bit integer becomes
    // a 32-bit one, out of range failing with OverflowException), or defaultValue when absent.
    virtual Engine::Box Get(const std::string& key, const Engine::Box& defaultValue) const = 0;
    // Stores the value; writes the file when executeSave is set and the value was new.
    virtual void Set(const std::string& key, const Engine::Box& value, bool executeSave) = 0;
    // Writes the file.
    virtual void Save() = 0;

    // The installed store, else the secure preferences.
    static ISecurePreferenceStore& Current();
    static void Install(std::shared_ptr<ISecurePreferenceStore> store);
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
