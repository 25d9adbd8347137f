#define PCRE2_CODE_UNIT_WIDTH 8
#include "config/instructions/InstructionFactory.h"

#include <pcre2.h>
#include <utf8.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

namespace {

constexpr const char* NumberFormatMessage = "Input string was not in a correct format.";
constexpr const char* Int32OverflowMessage = "Value was either too large or too small for an Int32.";
constexpr const char* CharLengthMessage = "String must be exactly one character long.";

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using CompiledPattern = std::unique_ptr<pcre2_code, CodeDeleter>;

// \d is Unicode's decimal digit class, as on the platform the patterns come from; invalid
// UTF-8 simply fails to match. "." excludes only the line feed.
CompiledPattern Compile(std::string_view pattern) {
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset,
                                     context.get());
    if (!code) throw Engine::ArgumentException("Invalid literal pattern: " + std::string(pattern));
    return CompiledPattern(code);
}

const std::vector<CompiledPattern>& CompiledTypePatterns() {
    static const std::vector<CompiledPattern> patterns = [] {
        std::vector<CompiledPattern> compiled;
        for (const TypePattern& entry : InstructionFactory::TYPE_PATTERNS) compiled.push_back(Compile(entry.Pattern));
        return compiled;
    }();
    return patterns;
}

bool Matches(const pcre2_code* code, std::string_view text) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code, nullptr));
    return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(), nullptr) >= 0;
}

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Strips Unicode white space from both ends; a byte that is not valid UTF-8 counts as text.
std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (auto it = text.begin(); it != text.end();) {
        const auto start = it;
        bool white = false;
        try {
            white = IsWhiteSpace(utf8::next(it, text.end()));
        } catch (const utf8::exception&) {
            it = start + 1;
        }
        if (!white) {
            begin = std::min<std::size_t>(begin, start - text.begin());
            end = it - text.begin();
        }
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits with an optional sign, ASCII only, as the platform's integer parser reads.
std::int32_t ParseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw Engine::FormatException(NumberFormatMessage);
    for (char c : text)
        if (!IsAsciiDigit(c)) throw Engine::FormatException(NumberFormatMessage);
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) throw Engine::OverflowException(Int32OverflowMessage);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Sign, integer digits, one separator, fraction digits; both digit runs must be present and
// fit a 32-bit integer. Summed in double and rounded once, so 1.05 reads as the float
// nearest 1.05.
float ParseDecimal(std::string_view text) {
    const std::size_t separator = text.find_first_of(".,");
    if (separator == std::string_view::npos) throw Engine::FormatException(NumberFormatMessage);
    const std::string_view integerText = text.substr(0, separator);
    const std::string_view fractionText = text.substr(separator + 1);
    const bool negative = !integerText.empty() && integerText[0] == '-';
    const std::int32_t integerPart = ParseInt32(integerText);
    if (fractionText.empty()) throw Engine::FormatException(NumberFormatMessage);
    const std::int32_t fractionPart = ParseInt32(fractionText);
    const double magnitude = std::abs(static_cast<double>(integerPart)) +
                             fractionPart / std::pow(10.0, static_cast<double>(fractionText.size()));
    return static_cast<float>(negative ? -magnitude : magnitude);
}

// Exactly one 16-bit character between the two quotes.
char16_t ParseCharacter(std::string_view text) {
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'')
        throw Engine::FormatException(CharLengthMessage);
    const std::string_view inner = text.substr(1, text.size() - 2);
    std::u16string units;
    try {
        utf8::utf8to16(inner.begin(), inner.end(), std::back_inserter(units));
    } catch (const utf8::exception&) {
        throw Engine::FormatException(CharLengthMessage);
    }
    if (units.size() != 1) throw Engine::FormatException(CharLengthMessage);
    return units[0];
}

InstructionValue ChangeType(std::string_view text, InstructionValueType type) {
    switch (type) {
    case InstructionValueType::Boolean: return text == "true";
    case InstructionValueType::Int32: return ParseInt32(text);
    case InstructionValueType::Single: return ParseDecimal(text);
    case InstructionValueType::Char: return ParseCharacter(text);
    case InstructionValueType::String: return std::string(text);
    case InstructionValueType::Object: break;
    }
    throw Engine::InvalidCastException("A literal has no general kind.");
}

} // namespace

void InstructionFactory::ParseToValue(std::string_view s, InstructionValue& value, InstructionValueType& type) {
    const std::string_view trimmed = TrimWhiteSpace(s);
    if (trimmed.empty()) {
        value = std::monostate{};
        type = InstructionValueType::Object;
        return;
    }
    const auto& compiled = CompiledTypePatterns();
    for (std::size_t i = 0; i < TYPE_PATTERNS.size(); ++i) {
        if (!Matches(compiled[i].get(), trimmed)) continue;
        value = ChangeType(trimmed, TYPE_PATTERNS[i].Type);
        type = TYPE_PATTERNS[i].Type;
        return;
    }
    throw Engine::FormatException("Could not parse '" + std::string(trimmed) + "'");
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
