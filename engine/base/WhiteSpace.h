#pragma once
// Unicode white space as the platform's text trimming knows it, on UTF-8 text.
#include <cstdint>
#include <string_view>

namespace Engine {

bool IsWhiteSpace(std::uint32_t codePoint);
// Strips white space from both ends; a byte that is not valid UTF-8 counts as text.
std::string_view TrimWhiteSpace(std::string_view text);
inline bool IsNullOrWhiteSpace(std::string_view text) { return TrimWhiteSpace(text).empty(); }

} // namespace Engine
