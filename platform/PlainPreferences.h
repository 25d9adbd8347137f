#pragma once
// The plain (unencrypted) preference store: integers, floats and texts by key, kept in one
// file in the data directory. Changes live in memory until Save().
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Platform {

class PlainPreferences {
public:
    // Loads the file when it exists. A damaged file, or a directory or other non-file in its
    // place, is moved aside to FILE.bad (KeepAside), logged, and the store starts empty, so
    // one bad write never stops the game from starting.
    explicit PlainPreferences(std::filesystem::path file);

    // The store in the data directory, opened on first use.
    static PlainPreferences& Shared();
    static void ResetShared(); // for tests

    // A getter returns the fallback when the key is absent or holds another kind.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically; a failure is logged (Platform::WriteOrReport), the values
    // stay in memory.
    void Save() const;

    static constexpr const char* FileName = "preferences.json";

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <class T>
    T Get(const std::string& key, T fallback) const;
    bool Load(const std::string& content);
    // An entry of a known kind whose value its kind cannot hold is logged and left out; the
    // rest of the file is kept.
    void DropEntry(const std::string& key) const;
    // Logs the problem and moves the file aside (KeepAside), so the store starts empty.
    void SetAside(const std::string& problem);

    std::filesystem::path file;
    std::map<std::string, Value> values;
};

} // namespace Platform
