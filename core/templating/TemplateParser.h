#pragma once
// Replaces each placeholder ("$" followed by a run of word characters) in a text by the
// current value of the template variable of that name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Templating {

// One placeholder found in a template: its name and where it stands, in UTF-16 code units
// from the start (the dollar sign included in the length).
struct TemplateMatch {
    std::string name;
    std::size_t index;
    std::size_t length;
};

class TemplateParser {
public:
    // The pattern: a dollar sign, then a group "name" of one or more word characters (letters,
    // combining marks, decimal digits, connector punctuation).
    static constexpr std::string_view varPattern = R"(\$(?'name'\w+))";

    static std::string Convert(std::string_view templateText);

    // The failure Convert throws: the reason, the placeholder's line and the template's line.
    static Engine::Exception GenerateException(const std::string& reason, std::string_view templateText,
                                               const TemplateMatch& match,
                                               std::shared_ptr<const Engine::Exception> inner = nullptr);
};

} // namespace Kestro::Skyrondel::Utility::Templating
