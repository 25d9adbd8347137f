#pragma once
// Reads a settings file: one flat JSON object of texts, numbers and bools. Throws
// Engine::FormatException naming the file and the member (never its value) for a file that
// cannot be read or parsed, a member given twice, a nested or null value, or a number too
// large to be read at all.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Platform {

using SettingValue = std::variant<std::string, std::int64_t, double, bool>;

struct SettingsMember {
    SettingValue value;
    // A number as written in the file, so a refusal can say what was not a whole number.
    std::string numberText;
};

std::map<std::string, SettingsMember> ReadSettingsFile(const std::filesystem::path& file);

[[noreturn]] void RefuseSettings(const std::filesystem::path& file, const std::string& why);

} // namespace Platform
