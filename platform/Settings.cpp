#include "platform/Settings.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string_view>

namespace Platform {

namespace {

std::optional<Settings> current;

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw Engine::FormatException("settings file '" + file.string() + "': " + why);
}

const char* KindName(const Settings::Value& value) {
    // In the order of the alternatives of Settings::Value.
    constexpr const char* names[] = {"a text", "a whole number", "a number", "true or false"};
    return names[value.index()];
}

std::optional<Settings::Value> ToValue(const nlohmann::json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer() && (json.is_number_unsigned() ? json.get<std::uint64_t>() <= INT64_MAX : true))
        return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    return std::nullopt;
}

// The members of a flat JSON object. Error messages name members, never their values.
std::map<std::string, Settings::Value> ReadFlatObject(const std::filesystem::path& file) {
    std::optional<std::string> text = Engine::ReadWholeFile(file);
    if (!text) Refuse(file, "cannot be read");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Refuse(file, "is not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!document.is_object()) Refuse(file, "must hold one JSON object");
    std::map<std::string, Settings::Value> members;
    for (const auto& [name, json] : document.items()) {
        std::optional<Settings::Value> value = ToValue(json);
        if (!value) Refuse(file, "setting '" + name + "' must be a text, a number, true or false");
        members.emplace(name, std::move(*value));
    }
    return members;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "https://host" or "https://host:port", an optional "/" after it, nothing else: the store
// addresses are bases to which the store's own paths are joined.
bool IsHttpsOrigin(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.rfind(scheme, 0) != 0) return false;
    std::string_view rest = std::string_view(url).substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const auto colon = rest.find(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// An https origin, then nothing or a "/" and printable characters without spaces.
bool IsHttpsPage(const std::string& url) {
    const auto path = url.find('/', std::string_view("https://").size());
    if (!IsHttpsOrigin(url.substr(0, path))) return false;
    for (char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

template <std::size_t N>
void CheckUrls(const std::map<std::string, Settings::Value>& values, const std::filesystem::path& file,
               const char* const (&names)[N], bool (*accepted)(const std::string&), const char* what) {
    for (const char* name : names) {
        auto found = values.find(name);
        if (found == values.end()) continue;
        const auto* text = std::get_if<std::string>(&found->second);
        if (!text || !accepted(*text)) Refuse(file, "setting '" + std::string(name) + "' must be " + what);
    }
}

bool IsAdHeadlessResult(const std::string& text) {
    for (const char* result : Settings::AdHeadlessResults)
        if (text == result) return true;
    return false;
}

void CheckOrigins(const std::map<std::string, Settings::Value>& values, const std::filesystem::path& file) {
    CheckUrls(values, file, Settings::HttpsOriginSettings, IsHttpsOrigin, "an https origin without a path");
    CheckUrls(values, file, Settings::HttpsPageSettings, IsHttpsPage, "an https address");
    static constexpr const char* choices[] = {"AdHeadlessResult"};
    CheckUrls(values, file, choices, IsAdHeadlessResult, "\"Finished\", \"Skipped\" or \"Failed\"");
}

} // namespace

Settings Settings::Load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& overrides) {
    Settings settings;
    settings.values = ReadFlatObject(defaults);
    CheckOrigins(settings.values, defaults);
    if (!overrides) return settings;
    for (auto& [name, value] : ReadFlatObject(*overrides)) {
        auto found = settings.values.find(name);
        if (found == settings.values.end()) Refuse(*overrides, "unknown setting '" + name + "'");
        Value& target = found->second;
        if (std::holds_alternative<double>(target) && std::holds_alternative<std::int64_t>(value))
            value = static_cast<double>(std::get<std::int64_t>(value));
        if (value.index() != target.index())
            Refuse(*overrides, "setting '" + name + "' must be " + KindName(target) + ", not " + KindName(value));
        target = std::move(value);
    }
    CheckOrigins(settings.values, *overrides);
    return settings;
}

std::filesystem::path Settings::DefaultsFile() { return Engine::Resources::AssetsDirectory() / "settings.json"; }

const Settings& Settings::Current() {
    if (!current) current = Load(DefaultsFile(), std::nullopt);
    return *current;
}

void Settings::SetCurrent(Settings settings) { current = std::move(settings); }
void Settings::ResetCurrent() { current.reset(); }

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
double Settings::Float(const std::string& name) const {
    auto found = values.find(name);
    if (found != values.end() && std::holds_alternative<std::int64_t>(found->second))
        return static_cast<double>(std::get<std::int64_t>(found->second));
    return Get<double>(name, "a number");
}
bool Settings::Bool(const std::string& name) const { return Get<bool>(name, "true or false"); }

std::vector<std::uint8_t> Settings::HexBytes(const std::string& name) const {
    const std::string& text = Get<std::string>(name, "a text");
    if (text.size() % 2 != 0)
        throw Engine::FormatException("setting '" + name + "' must be pairs of hexadecimal digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            throw Engine::FormatException("setting '" + name + "' must be pairs of hexadecimal digits");
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

} // namespace Platform
