/*
 * Walks a template from left to right, copying the plain text and putting a variable's value in
 * place of each placeholder. PlaceholderPattern finds the placeholders as byte offsets, and
 * TemplateVars supplies the getter for each name. Inserted values are not searched for
 * placeholders again. A missing variable or a failing getter stops the conversion with an
 * exception that gives the place in UTF-16 units.
 */
#include "core/templating/TemplateParser.h"

// Has to stand before the include: it makes the plain pcre2 names mean the 8-bit functions that
// UTF-8 text needs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <utf8.h>

#include <fmt/format.h>

#include "core/templating/TemplateVars.h"

namespace Kestro::Skyrondel::Utility::Templating {
namespace {

// The placeholder pattern, compiled (and JIT-compiled) once.
class PlaceholderPattern {
public:
    // The static local is built once even when several threads arrive together, and is only read
    // afterwards.
    static const PlaceholderPattern& Instance() {
        static const PlaceholderPattern pattern;
        return pattern;
    }

    // Byte offsets into the searched text; both ends are exclusive.
    struct Found {
        std::size_t start;
        std::size_t end;
        std::size_t nameStart;
        std::size_t nameEnd;
    };

    // The first match at or after `offset`; false when there is none.
    bool Find(std::string_view text, std::size_t offset, Found& found) const {
        // A match writes its result into this block, so each thread has its own while the compiled
        // pattern is shared.
        thread_local std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
        // The whole text is checked for valid UTF-8 on the first search only.
        uint32_t options = offset == 0 ? 0 : PCRE2_NO_UTF_CHECK;
        int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, options, data.get(),
                             nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc < 0) throw Engine::FormatException("The template is not valid UTF-8 text.");
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
        // Group n has its offsets at 2n and 2n + 1. "Hi $name!" gives 3 to 8 for the match and 4
        // to 8 for the name. They are copied out at once, so a getter that calls Convert itself
        // cannot disturb them.
        found = {vector[0], vector[1], vector[2 * nameGroup], vector[2 * nameGroup + 1]};
        return true;
    }

private:
    // varPattern with its word class spelled out: PCRE2's Unicode \w also takes other numbers
    // ("²", "½") and leaves out combining marks, so a placeholder would end elsewhere.
    static constexpr std::string_view compiledPattern = R"(\$(?'name'[\p{L}\p{Mn}\p{Nd}\p{Pc}]+))";

    PlaceholderPattern() {
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(compiledPattern.data()), compiledPattern.size(),
                             PCRE2_UTF | PCRE2_UCP, &error, &errorOffset, nullptr);
        if (!code) throw Engine::InvalidOperationException("The placeholder pattern does not compile.");
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // falls back to the interpreter when JIT is unavailable
        nameGroup = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>("name"));
    }
    ~PlaceholderPattern() { pcre2_code_free(code); }

    pcre2_code* code = nullptr;
    int nameGroup = 1;
};

// UTF-16 code units in a valid UTF-8 text.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Characters above U+FFFF take two units, so "a" followed by an emoji such as U+1F600 counts
    // 3. The unchecked reader needs valid UTF-8, which the first Find has established.
    for (auto it = text.begin(); it != text.end();) units += utf8::unchecked::next(it) > 0xFFFF ? 2 : 1;
    return units;
}

// Drops each backslash that stands directly before a dollar sign and keeps all others: "5 \$"
// becomes "5 $". It works in place, as the write position never passes the read position.
void ReplaceEscapedDollars(std::string& text) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < text.size(); ++read) {
        if (text[read] == '\\' && read + 1 < text.size() && text[read + 1] == '$') continue;
        text[write++] = text[read];
    }
    text.resize(write);
}

} // namespace

Engine::Exception TemplateParser::GenerateException(const std::string& reason, std::string_view templateText,
                                                    const TemplateMatch& match,
                                                    std::shared_ptr<const Engine::Exception> inner) {
    // Reason and template are passed as arguments, not as part of the format, so braces in them
    // are copied as they stand. The second position is exclusive.
    Engine::Exception failure(fmt::format("{0}\nPlaceholder: '{1}' from {2} to {3}\nTemplate: '{4}'", reason, match.name,
                                          match.index, match.index + match.length, templateText));
    failure.SetInner(std::move(inner));
    return failure;
}

std::string TemplateParser::Convert(std::string_view templateText) {
    const PlaceholderPattern& pattern = PlaceholderPattern::Instance();
    // Comes before the search, so even a text without placeholders fills the registry and can meet
    // a set-up failure.
    TemplateVars::Setup();

    PlaceholderPattern::Found found{};
    // A text without a placeholder goes back as it came, before ReplaceEscapedDollars.
    if (!pattern.Find(templateText, 0, found)) return std::string(templateText);

    const auto& placeholders = TemplateVars::permanentPlaceholders();
    std::string result;
    result.reserve(templateText.size() + 32);
    std::size_t last = 0;
    // Reads `found` by reference and so describes the placeholder in hand. It is called only on
    // failure, since it counts from the start of the template.
    auto currentMatch = [&] {
        std::size_t index = Utf16Length(templateText.substr(0, found.start));
        return TemplateMatch{std::string(templateText.substr(found.nameStart, found.nameEnd - found.nameStart)), index,
                             Utf16Length(templateText.substr(found.start, found.end - found.start))};
    };
    // A getter's own failure gives the getter reason; anything else names its kind.
    auto readVariable = [&](const TemplateVars::Getter& getter, std::string_view name) -> std::string {
        // The order of the handlers matters: TemplateGetterException derives from
        // Engine::Exception and would be swallowed by that handler if it came second. A failure in
        // ToText also ends up here.
        try {
            return getter().ToText();
        } catch (const TemplateGetterException& failure) {
            throw GenerateException("The Getter for variable with name '" + std::string(name) + "' threw an Exception\n" +
                                        failure.Message(),
                                    templateText, currentMatch());
        } catch (const Engine::Exception& failure) {
            // The kind is put into the text because the inner copy is a plain Engine::Exception
            // and no longer knows its derived type.
            throw GenerateException(fmt::format("An {0} occured while Converting a template\n{1}", failure.KindName(),
                                                failure.Message()),
                                    templateText, currentMatch(), std::make_shared<const Engine::Exception>(failure));
        } catch (const std::exception& failure) {
            throw GenerateException(fmt::format("An Exception occured while Converting a template\n{0}", failure.what()),
                                    templateText, currentMatch(), std::make_shared<const Engine::Exception>(failure.what()));
        }
    };
    // The first match is already in hand, so the search moves to the end of the loop.
    do {
        result.append(templateText, last, found.start - last);
        std::string_view name = templateText.substr(found.nameStart, found.nameEnd - found.nameStart);
        // The map's transparent comparison allows a lookup by string view without building a
        // string.
        auto entry = placeholders.find(name);
        if (entry == placeholders.end())
            throw GenerateException("Variable with name '" + std::string(name) + "' not found", templateText, currentMatch());
        result += readVariable(entry->second, name);
        // A match has at least two bytes, so this grows each round: the loop ends, and later
        // searches start above 0 and skip the UTF-8 check.
        last = found.end;
    } while (pattern.Find(templateText, last, found));
    // The rest after the last placeholder, such as "!" in "Hi $name!"; it may be empty.
    result.append(templateText, last);
    ReplaceEscapedDollars(result);
    return result;
}

} // namespace Kestro::Skyrondel::Utility::Templating
