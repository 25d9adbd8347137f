#pragma once
// The game's encrypted key-value store (file "sp"): diamonds, skins bought and equipped,
// the sound switches and the saved game-variable counters. One process-wide object, loaded
// on first use (an unreadable file gives an empty store) and reached through static
// operations. Values keep their exact kind: a whole number read back from the file is a
// 64-bit integer, so it never equals a 32-bit one of the same number.
#include "core/serialization/SaveData.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/BoxConversion.h"

#include <map>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Serialization {

class SecurePrefs : public Utility::Serialization::SaveData {
    ENGINE_REFLECTION_ACCESS(SecurePrefs);

public:
    static constexpr const char* Filename = "sp";

    SecurePrefs() = default;

    static SecurePrefs& Instance();

    // The stored value converted to T, or defaultValue when the key is absent. A value that
    // does not convert fails with the conversion's error (BoxConversion).
    template <class T>
    static T Get(const std::string& key, T defaultValue) {
        const Engine::Box* stored = Instance().Find(key);
        if (!stored) return defaultValue;
        return Engine::BoxConversion::ChangeType<T>(*stored);
    }
    static std::string Get(const std::string& key, const char* defaultValue) {
        return Get<std::string>(key, defaultValue);
    }

    // Stores the value unless an equal one of the same kind is there; writes the file at
    // once when executeSave is set and the value was new. A file that cannot be written is
    // logged (Platform::WriteOrReport); the value stays in memory.
    static void Set(const std::string& key, const Engine::Box& value, bool executeSave);
    static bool Has(const std::string& key);
    // Removes every key; the file is not written.
    static void Clear();
    using Values = std::map<std::string, Engine::Box>;
    // Every stored value, and putting them back (the file is written when they differ).
    static Values Snapshot();
    static void Restore(Values values);

    void Save() const;
    // Deletes the file and makes a fresh empty store the Instance (not written).
    void Reset();

private:
    const Engine::Box* Find(const std::string& key) const;

    std::map<std::string, Engine::Box> dictionary;
};

} // namespace Kestro::Skyrondel::Serialization
