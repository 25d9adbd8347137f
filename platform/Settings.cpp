/*
 * Builds the settings from a file of defaults and an optional file of overrides, and holds the set
 * the running game uses. The defaults fix which names exist and of which kind each is; overrides
 * are fitted to them, checked apart and merged only when all have passed. Typed reads then go
 * through Get, which throws for an unknown name or a wrong kind. Messages about wrong reads carry
 * the setting's name but not its value.
 */
#include "platform/Settings.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "platform/SettingRules.h"
#include "platform/SettingsFile.h"

namespace Platform {

namespace {

// Empty until Current() first needs it or SetCurrent fills it.
std::optional<Settings> current;

// Indexes by the variant's position, so a change to the order or number of alternatives must be
// made here too.
const char* KindName(const Settings::Value& value) {
    // In the order of the alternatives of Settings::Value.
    constexpr const char* names[] = {"a text", "a whole number", "a number", "true or false"};
    return names[value.index()];
}

} // namespace

Settings Settings::Load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& overrides) {
    Settings settings;
    for (auto& [name, member] : ReadSettingsFile(defaults)) settings.values.emplace(name, std::move(member.value));
    // The defaults are checked before the overrides are read, so a bad default is refused even
    // when an override would replace it.
    CheckSettingRules(settings.values, defaults);
    if (!overrides) return settings;
    // Overrides are gathered apart from the defaults so that a rule they break is reported against
    // their own file.
    std::map<std::string, Value> given;
    for (auto& [name, member] : ReadSettingsFile(*overrides)) {
        auto found = settings.values.find(name);
        if (found == settings.values.end()) RefuseSettings(*overrides, "unknown setting '" + name + "'");
        Value& value = member.value;
        const Value& target = found->second;
        // A whole number given for a float setting, such as 5 for 2.5, becomes 5.0 here, before
        // the kinds are compared.
        if (std::holds_alternative<double>(target) && std::holds_alternative<std::int64_t>(value))
            value = static_cast<double>(std::get<std::int64_t>(value));
        // This must come before the general kind test, whose message could not tell a fraction
        // from a number too large for 64 bits; the reader delivers both as double.
        if (std::holds_alternative<std::int64_t>(target) && std::holds_alternative<double>(value))
            RefuseSettings(*overrides, WholeNumberRefusal(name, member.numberText));
        if (value.index() != target.index())
            RefuseSettings(*overrides, "setting '" + name + "' must be " + KindName(target) + ", not " + KindName(value));
        given.emplace(name, std::move(value));
    }
    CheckSettingRules(given, *overrides);
    // Each name is known to exist, so this replaces defaults and adds nothing.
    for (auto& [name, value] : given) settings.values[name] = std::move(value);
    return settings;
}

std::filesystem::path Settings::DefaultsFile() { return Engine::Resources::AssetsDirectory() / "settings.json"; }

// If loading throws, nothing is stored and the next call tries again. A returned reference must
// not be used after ResetCurrent.
const Settings& Settings::Current() {
    if (!current) current = Load(DefaultsFile(), std::nullopt);
    return *current;
}

void Settings::SetCurrent(Settings settings) { current = std::move(settings); }
void Settings::ResetCurrent() { current.reset(); }

// The reference points into the map and lasts no longer than this object. The kind argument is
// only wording for the exception; T decides what is accepted.
template <class T>
const T& Settings::Get(const std::string& name, const char* kind) const {
    auto found = values.find(name);
    if (found == values.end()) throw Engine::KeyNotFoundException("there is no setting '" + name + "'");
    const T* value = std::get_if<T>(&found->second);
    if (!value) throw Engine::InvalidCastException("setting '" + name + "' is not " + kind);
    return *value;
}

std::string Settings::Text(const std::string& name) const { return Get<std::string>(name, "a text"); }
std::int64_t Settings::Integer(const std::string& name) const { return Get<std::int64_t>(name, "a whole number"); }
// Whole numbers are converted here; an absent name or another kind falls through to Get, which
// throws the fitting exception.
double Settings::Float(const std::string& name) const {
    auto found = values.find(name);
    if (found != values.end() && std::holds_alternative<std::int64_t>(found->second))
        return static_cast<double>(std::get<std::int64_t>(found->second));
    return Get<double>(name, "a number");
}
bool Settings::Bool(const std::string& name) const { return Get<bool>(name, "true or false"); }

std::vector<std::uint8_t> Settings::HexBytes(const std::string& name) const {
    auto bytes = ParseHexPairs(Get<std::string>(name, "a text"));
    if (!bytes) throw Engine::FormatException("setting '" + name + "' must be pairs of hexadecimal digits");
    // The move is needed because the vector inside the optional would otherwise be copied.
    return std::move(*bytes);
}

} // namespace Platform
