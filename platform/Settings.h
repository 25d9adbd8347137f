#pragma once
// The game's settings: addresses, tokens, identifiers, time-outs. assets/settings.json holds
// every setting with its default; a file given with --settings overrides any of them.
// Values are secrets as often as not: nothing here logs or prints one.
#include "platform/SettingsFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

class Settings {
public:
    using Value = SettingValue;

    // Reads the defaults and then the overrides. Throws Engine::FormatException with a
    // message naming the file and the member for a file that cannot be read or parsed, a
    // member that is not text, number or bool or is given twice, an override of an unknown
    // member, or one of another kind than its default (a whole number may stand for a
    // float), and for a value its setting's rule refuses (SettingRules.h).
    static Settings Load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& overrides);

    // The settings of this run; the built-in defaults until SetCurrent is called.
    static const Settings& Current();
    static void SetCurrent(Settings settings);
    static void ResetCurrent(); // for tests

    static std::filesystem::path DefaultsFile(); // settings.json in the assets folder

    // Typed reads. Throw Engine::KeyNotFoundException for a name that is no setting and
    // Engine::InvalidCastException for a setting of another kind.
    std::string Text(const std::string& name) const;
    std::int64_t Integer(const std::string& name) const;
    double Float(const std::string& name) const; // also reads a whole-number setting
    bool Bool(const std::string& name) const;
    // A text setting of hexadecimal digit pairs ("0a1B"); throws Engine::FormatException
    // naming the setting when it is not one.
    std::vector<std::uint8_t> HexBytes(const std::string& name) const;

private:
    template <class T>
    const T& Get(const std::string& name, const char* kind) const;

    std::map<std::string, Value> values;
};

} // namespace Platform
