#pragma once
#include <string>

namespace Kestro::Skyrondel::Utility::FileManagement {

// File bytes as UTF-8 text: a UTF-8 byte-order mark is dropped, a UTF-16 one (either byte
// order) converts the rest; invalid sequences become U+FFFD.
std::string DecodeText(const std::string& bytes);

} // namespace Kestro::Skyrondel::Utility::FileManagement
