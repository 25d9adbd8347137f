// Wraps PCRE2: the constructor compiles a pattern, Find runs it and copies the text of the groups
// into a Match, and Match::Group looks one up by name. The pattern and its matches share ownership
// of the compiled code, which holds the group names, so a Match stays usable after the pattern and
// the searched text are gone.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "config/instructions/InstructionPattern.h"

#include <pcre2.h>

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

namespace {

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

} // namespace

InstructionPattern::InstructionPattern(std::string_view pattern, Classes classes) {
    // Needed only while compiling, and freed on the throwing path as well.
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    // Fixes what "." and "$" take for a line end, which otherwise depends on how the library was
    // built.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    // Invalid UTF-8 simply fails to match instead of failing the call.
    std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (classes == Classes::Unicode) options |= PCRE2_UCP;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                                         &error, &offset, context.get());
    if (!compiled) throw Engine::ArgumentException("Invalid instruction pattern: " + std::string(pattern));
    // The shared pointer carries its own deleter, so the header can do with a forward declaration
    // of the PCRE2 type.
    code.reset(compiled, [](const pcre2_code* c) { pcre2_code_free(const_cast<pcre2_code*>(c)); });
}

std::optional<InstructionPattern::Match> InstructionPattern::Find(std::string_view text) const {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const int found = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                                  data.get(), nullptr);
    // Negative results cover matching errors as well as a plain mismatch, and callers see both as
    // no match.
    if (found < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    Match match;
    match.code = code;
    // The count comes from the pattern, so groups that took no part are included. Storing them as
    // empty strings keeps each index in groups equal to its group number, with the whole match at
    // 0, and Group relies on that.
    for (std::uint32_t i = 0; i < pairs; ++i) {
        const PCRE2_SIZE begin = ovector[2 * i];
        const PCRE2_SIZE end = ovector[2 * i + 1];
        match.groups.emplace_back(begin == PCRE2_UNSET ? std::string() : std::string(text.substr(begin, end - begin)));
    }
    return match;
}

std::string InstructionPattern::Match::Group(std::string_view name) const {
    // The temporary string supplies the terminating zero that PCRE2 expects and a string_view need
    // not have.
    const int number = pcre2_substring_number_from_name(code.get(), reinterpret_cast<PCRE2_SPTR>(std::string(name).c_str()));
    if (number < 0 || static_cast<std::size_t>(number) >= groups.size())
        throw Engine::ArgumentException("The pattern has no group named '" + std::string(name) + "'");
    return groups[static_cast<std::size_t>(number)];
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
