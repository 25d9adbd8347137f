#pragma once
// What each setting may hold beyond its kind, checked when a settings file loads so that a
// bad value is refused by name at once rather than failing (or crashing) at first use:
// - cipher keys and IVs: 16 bytes as 32 hexadecimal digits; the scramble mask: hexadecimal
//   pairs;
// - store addresses: https origins without a path ("https://host" or "https://host:port",
//   an optional "/" after it); the support page: such an origin, then optionally a path of
//   printable characters without spaces; server addresses: empty or such an http or https
//   page; the first scene: a name; the headless video answer: "Finished", "Skipped" or
//   "Failed";
// - numbers: within the range of the type that reads them, no time-out, size or video delay
//   below 0.
#include "platform/SettingsFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Throws Engine::FormatException naming the file and the first member that breaks its rule.
void CheckSettingRules(const std::map<std::string, SettingValue>& values, const std::filesystem::path& file);

// Why a number written as numberText cannot stand for the whole-number setting name.
std::string WholeNumberRefusal(const std::string& name, const std::string& numberText);

// "0a1B" as bytes; nothing for an odd length or a character that is no hexadecimal digit.
std::optional<std::vector<std::uint8_t>> ParseHexPairs(const std::string& text);

} // namespace Platform
