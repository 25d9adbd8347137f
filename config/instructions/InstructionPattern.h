#pragma once
// A compiled PCRE2 pattern of the instruction language, with named groups. Compiled once by
// its owner and only read afterwards.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

class InstructionPattern {
public:
    // Unicode: \d, \w and \s follow Unicode's classes. Ascii: they match ASCII only, which
    // keeps variable names plain; either way the text is read as UTF-8 and "." is any code
    // point but the line feed.
    enum class Classes { Unicode, Ascii };

    class Match {
    public:
        // The whole match.
        const std::string& Value() const { return groups.front(); }
        // A named group's text; empty when it took no part.
        std::string Group(std::string_view name) const;

    private:
        friend class InstructionPattern;
        std::shared_ptr<const pcre2_real_code_8> code;
        std::vector<std::string> groups;
    };

    InstructionPattern(std::string_view pattern, Classes classes);

    // The first match anywhere in the text (a pattern anchors itself with ^ and $).
    std::optional<Match> Find(std::string_view text) const;
    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }

private:
    std::shared_ptr<const pcre2_real_code_8> code;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
