/*
 * Holds tables of rules by setting name and checks loaded values against them. CheckSettingRules
 * picks the table by the kind a value holds, looks up the name with RuleOf and leaves a setting
 * without an entry unrestricted. A broken rule ends in Refuse, which throws with the file, the
 * name and the rule's wording but not the value. The hexadecimal parser also serves the code that
 * later turns such texts into bytes, so check and use agree on the format.
 */
#include "platform/SettingRules.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstring>
#include <limits>
#include <sstream>
#include <string_view>

namespace Platform {

namespace {

// Both bounds are themselves allowed, and both appear in the refusal message.
struct WholeRange {
    const char* name;
    std::int64_t min, max;
};

// Time-outs become milliseconds in a 32-bit count; sizes are counts of bytes.
constexpr std::int64_t MaxSeconds = std::numeric_limits<std::int32_t>::max() / 1000;
// MaxSeconds is 2147483: one second more would be 2147484000 milliseconds, above the 32-bit limit
// of 2147483647.
constexpr WholeRange WholeRanges[] = {
    {"HttpConnectTimeoutSeconds", 0, MaxSeconds},
    {"HttpTotalTimeoutSeconds", 0, MaxSeconds},
    {"TranslationMaxBytes", 0, std::numeric_limits<std::int64_t>::max()},
};

// As WholeRange, for settings held as double. An upper bound of FLT_MAX keeps a value convertible
// to float.
struct FloatRange {
    const char* name;
    double min, max;
};

// Read as a float.
constexpr FloatRange FloatRanges[] = {
    {"StartupTimeoutSeconds", 0, FLT_MAX},
    {"AdReadySeconds", 0, FLT_MAX},
    {"AdDurationSeconds", 0, FLT_MAX},
};

// Gives 0 to 15, or -1 for another character; callers must test for the -1 before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The size test also refuses an empty text, which parses successfully to no bytes.
bool IsCipherValue(const std::string& text) {
    auto bytes = ParseHexPairs(text);
    return bytes && bytes->size() == 16;
}

// The empty text is excluded here because ParseHexPairs accepts it as zero bytes.
bool IsHexPairs(const std::string& text) { return !text.empty() && ParseHexPairs(text).has_value(); }

bool IsOrigin(std::string_view url, std::string_view scheme) {
    if (url.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = url.substr(scheme.size());
    // Only one slash is taken off; a second one, or a path, stays in the host or port and fails
    // the character tests there.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const auto colon = rest.find(':');
    // Without a colon the position is npos, and substr then takes the whole rest as the host.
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

bool IsPage(const std::string& url, std::string_view scheme) {
    const auto path = url.find('/', scheme.size());
    if (!IsOrigin(std::string_view(url).substr(0, path), scheme)) return false;
    // The two comparisons refuse spaces, control characters and bytes beyond ASCII whether char is
    // signed or not: such bytes are negative in one case and above 0x7f in the other.
    return std::none_of(url.begin(), url.end(), [](char c) { return c <= ' ' || c >= 0x7f; });
}

// The store addresses are bases to which the store's own paths are joined.
bool IsHttpsOrigin(const std::string& url) { return IsOrigin(url, "https://"); }
bool IsHttpsPage(const std::string& url) { return IsPage(url, "https://"); }
bool IsServerAddress(const std::string& url) { return url.empty() || IsPage(url, "https://") || IsPage(url, "http://"); }
bool IsName(const std::string& text) { return !text.empty(); }
bool IsAdHeadlessResult(const std::string& text) { return text == "Finished" || text == "Skipped" || text == "Failed"; }

// Ties a setting to its test and to the words that follow "must be" in the refusal, so the two
// have to be changed together.
struct TextForm {
    const char* name;
    bool (*accepted)(const std::string&);
    const char* what;
};

constexpr const char* CipherValue = "32 hexadecimal digits (16 bytes)";
constexpr const char* ServerAddress = "empty or an http or https address";
// Names must match the settings file exactly; a misspelt one here would silently leave its setting
// unchecked.
constexpr TextForm TextForms[] = {
    {"SecurePrefsKey", IsCipherValue, CipherValue},
    {"SecurePrefsIv", IsCipherValue, CipherValue},
    {"PlayerStatsKey", IsCipherValue, CipherValue},
    {"PlayerStatsIv", IsCipherValue, CipherValue},
    {"AttributionSaveKey", IsCipherValue, CipherValue},
    {"AttributionSaveIv", IsCipherValue, CipherValue},
    {"ConfigScrambleMask", IsHexPairs, "pairs of hexadecimal digits"},
    {"AmazonStoreUrl", IsHttpsOrigin, "an https origin without a path"},
    {"AppleStoreUrl", IsHttpsOrigin, "an https origin without a path"},
    {"GoogleStoreUrl", IsHttpsOrigin, "an https origin without a path"},
    {"SteamStoreUrl", IsHttpsOrigin, "an https origin without a path"},
    {"SupportUrl", IsHttpsPage, "an https address"},
    {"WebServerUrl", IsServerAddress, ServerAddress},
    {"DevelopWebServerUrl", IsServerAddress, ServerAddress},
    {"TranslationUrl", IsServerAddress, ServerAddress},
    {"TranslationEditorUrl", IsServerAddress, ServerAddress},
    {"FirstScene", IsName, "the name of a scene"},
    {"AdHeadlessResult", IsAdHeadlessResult, "\"Finished\", \"Skipped\" or \"Failed\""},
};

// Serves all three tables, since their entries each have a name member. Null means that the table
// has no rule for the setting, not that the value is bad.
template <class Rule, std::size_t N>
const Rule* RuleOf(const Rule (&rules)[N], const std::string& name) {
    for (const Rule& rule : rules)
        if (name == rule.name) return &rule;
    return nullptr;
}

// Stream formatting keeps large bounds short: FLT_MAX reads 3.40282e+38, where std::to_string
// would write out all its digits.
std::string NumberText(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& name, const std::string& what) {
    RefuseSettings(file, "setting '" + name + "' must be " + what);
}

} // namespace

// Each pair gives one byte, high digit first: "0a1B" becomes 0*16+10 = 10 and 1*16+11 = 27. An
// empty text gives an empty list, not a failure, so callers that need bytes must check the size.
std::optional<std::vector<std::uint8_t>> ParseHexPairs(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Tells apart two reasons by the number's spelling: "9223372036854775808" is all digits and so too
// large, while "1.5" or "1e3" is reported as not whole. One leading minus sign is skipped first.
std::string WholeNumberRefusal(const std::string& name, const std::string& numberText) {
    // Digits only: a whole number, too large for 64 bits. Its value is not repeated.
    const std::string_view digits = std::string_view(numberText).substr(numberText.rfind('-', 0) == 0 ? 1 : 0);
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return "setting '" + name + "' must be a whole number within 64 bits";
    return "setting '" + name + "' must be a whole number, not " + numberText;
}

// The map is walked in name order, so with several bad values the one reported is the first by
// name, not by place in the file.
void CheckSettingRules(const std::map<std::string, SettingValue>& values, const std::filesystem::path& file) {
    for (const auto& [name, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (const TextForm* form = RuleOf(TextForms, name); form && !form->accepted(*text)) Refuse(file, name, form->what);
        } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            const WholeRange* range = RuleOf(WholeRanges, name);
            if (range && (*whole < range->min || *whole > range->max))
                Refuse(file, name, "a whole number from " + std::to_string(range->min) + " to " + std::to_string(range->max));
        } else if (const auto* number = std::get_if<double>(&value)) {
            const FloatRange* range = RuleOf(FloatRanges, name);
            // The negated form also refuses a NaN, for which both comparisons are false.
            if (range && !(*number >= range->min && *number <= range->max))
                Refuse(file, name, "a number from " + NumberText(range->min) + " to " + NumberText(range->max));
        }
    }
}

} // namespace Platform
