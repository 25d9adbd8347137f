/*
 * Passes store calls on to the static secure preferences. Reading is the one step with logic: the
 * kind of the boxed default picks the typed getter, since the key alone does not tell which type
 * the caller expects.
 */
#include "config/variables/SecurePrefsStore.h"

#include <cstdint>

#include "config/playerdata/SecurePrefs.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

using Engine::Box;
using Kestro::Skyrondel::Serialization::SecurePrefs;

namespace {

template <class T>
Box GetAs(const std::string& key, const Box& defaultValue) {
    // The default is unboxed to T and the result boxed again, so the caller gets a box of the
    // default's kind whether or not the key exists.
    return Box(SecurePrefs::Get<T>(key, defaultValue.As<T>()));
}

} // namespace

bool SecurePrefsStore::Has(const std::string& key) const {
    return SecurePrefs::Has(key);
}

Box SecurePrefsStore::Get(const std::string& key, const Box& defaultValue) const {
    switch (defaultValue.GetKind()) {
    case Box::Kind::Int32: return GetAs<std::int32_t>(key, defaultValue);
    case Box::Kind::Float: return GetAs<float>(key, defaultValue);
    case Box::Kind::Bool: return GetAs<bool>(key, defaultValue);
    case Box::Kind::String: return GetAs<std::string>(key, defaultValue);
    default: break;
    }
    // Other kinds have no typed getter. An absent key still gives the default back unchanged; only
    // a key that exists fails.
    if (!SecurePrefs::Has(key)) return defaultValue;
    throw Engine::InvalidCastException("A secure preference cannot be read as " + Engine::KindName(defaultValue.GetKind()));
}

void SecurePrefsStore::Set(const std::string& key, const Box& value, bool executeSave) {
    SecurePrefs::Set(key, value, executeSave);
}

void SecurePrefsStore::Save() {
    SecurePrefs::Instance().Save();
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
