#pragma once
// The rich-text tags some log lines carry (<color=#rrggbb>, <b>, <i> and their closing tags),
// as a console shows them: ANSI colours and styles on a terminal, nothing elsewhere (files,
// pipes, CI logs). Other text, including other angle brackets, is left as it is.
#include <string>
#include <string_view>

namespace Engine {

std::string ConsoleText(std::string_view message, bool terminal);

} // namespace Engine
