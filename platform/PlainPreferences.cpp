/*
 * Keeps typed values in a map that is filled once from a JSON file at construction and written
 * back as a whole by Save. In the file each key maps to a small object with one member, whose name
 * is the kind and whose value is the preference, such as {"int": 5}. Loading either accepts the
 * file, perhaps without a few out-of-range entries, or sets it aside and leaves the map empty.
 * Setters and deletions touch only the map, so changes not followed by Save are lost with the
 * object.
 */
#include "platform/PlainPreferences.h"

#include "engine/base/WholeFile.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/KeepAside.h"
#include "platform/PlatformLog.h"
#include "platform/WriteFailures.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Each entry records its kind, so an integer stays an integer across a restart.
constexpr const char* IntKind = "int";
constexpr const char* FloatKind = "float";
constexpr const char* TextKind = "text";

std::unique_ptr<PlainPreferences> shared;

} // namespace

PlainPreferences::PlainPreferences(std::filesystem::path f) : file(std::move(f)) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    // With no file, or no status to be had for it, the store starts empty; nothing is logged or
    // moved. The status is that of a symbolic link itself, so a link counts as a non-file below.
    if (error || status.type() == std::filesystem::file_type::not_found) return;
    // A directory or other non-file in its place could never be replaced by a save.
    if (status.type() != std::filesystem::file_type::regular) {
        SetAside("is not a regular file");
        return;
    }
    std::optional<std::string> content = Engine::ReadWholeFile(file);
    if (!content) {
        SetAside("cannot be read");
        return;
    }
    if (Load(*content)) return;
    // Load may have stored entries before it met the bad one; they go, so that a damaged file
    // never gives a partial set.
    values.clear();
    SetAside("is damaged");
}

void PlainPreferences::DropEntry(const std::string& key) const {
    LogWarning("the preference '" + key + "' in '" + file.string() + "' is beyond the range of its kind and is dropped");
}

void PlainPreferences::SetAside(const std::string& problem) {
    LogWarning("the preference file '" + file.string() + "' " + problem + ", the preferences start empty; " +
               KeepAside(file));
}

PlainPreferences& PlainPreferences::Shared() {
    if (!shared) shared = std::make_unique<PlainPreferences>(DataDirectory::Get() / FileName);
    return *shared;
}

// Unsaved changes are lost and references from Shared() become invalid; the next Shared() reads
// the file again.
void PlainPreferences::ResetShared() { shared.reset(); }

// Returns false for damage that condemns the whole file. Values out of range are only dropped, and
// loading goes on. The caller must clear the map after false.
bool PlainPreferences::Load(const std::string& content) {
    // Without exceptions a syntax error gives a discarded value, which is no object, so the next
    // test covers bad JSON, an empty file and a wrong top level.
    nlohmann::json document = nlohmann::json::parse(content, nullptr, false);
    if (!document.is_object()) return false;
    for (const auto& [key, entry] : document.items()) {
        if (!entry.is_object() || entry.size() != 1) return false;
        const std::string& kind = entry.begin().key();
        const nlohmann::json& value = entry.begin().value();
        if (kind == IntKind && value.is_number_integer()) {
            // Read unsigned when it is: an entry above the 64-bit range must not wrap into it.
            const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                         : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
            // For example, 3000000000 is above 2147483647 and is dropped, while -5 takes the
            // signed branch and is kept.
            if (fits) values[key] = value.get<std::int32_t>();
            else DropEntry(key);
        } else if (kind == FloatKind && value.is_number()) {
            const double number = value.get<double>();
            // The range is tested on the double, since converting one beyond float's range is
            // undefined: 1e39 is dropped, as FLT_MAX is about 3.4e38.
            if (std::isfinite(number) && std::abs(number) <= FLT_MAX) values[key] = static_cast<float>(number);
            else DropEntry(key);
        } else if (kind == TextKind && value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            return false;
        }
    }
    return true;
}

void PlainPreferences::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The doubled braces make an object with one member, the form Load demands.
        if (auto* number = std::get_if<std::int32_t>(&value)) document[key] = {{IntKind, *number}};
        else if (auto* real = std::get_if<float>(&value)) {
            // JSON has no infinity: it would be written as null, a damaged file at the next start.
            if (std::isfinite(*real)) document[key] = {{FloatKind, *real}};
        }
        else document[key] = {{TextKind, std::get<std::string>(value)}};
    }
    WriteOrReport(file, [&] {
        // A text that is not valid UTF-8 would make dump throw; with replace, its bad bytes are
        // written as the replacement character instead.
        WriteFileAtomicallyIfChanged(file, document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    });
}

// The kind must match exactly, with no conversion: a key set by SetInt and read by GetFloat gives
// the fallback.
template <class T>
T PlainPreferences::Get(const std::string& key, T fallback) const {
    auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::int32_t PlainPreferences::GetInt(const std::string& key, std::int32_t fallback) const { return Get(key, fallback); }
float PlainPreferences::GetFloat(const std::string& key, float fallback) const { return Get(key, fallback); }
std::string PlainPreferences::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

// Setting a key that holds another kind replaces both value and kind.
void PlainPreferences::SetInt(const std::string& key, std::int32_t value) { values[key] = value; }
void PlainPreferences::SetFloat(const std::string& key, float value) { values[key] = value; }
void PlainPreferences::SetString(const std::string& key, const std::string& value) { values[key] = value; }

bool PlainPreferences::HasKey(const std::string& key) const { return values.contains(key); }
void PlainPreferences::DeleteKey(const std::string& key) { values.erase(key); }
void PlainPreferences::DeleteAll() { values.clear(); }

} // namespace Platform
