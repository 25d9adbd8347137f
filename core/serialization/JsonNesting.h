#pragma once
// A limit on how deeply outside JSON text may nest arrays and objects. The readers that
// build values from such text recurse once per level; a text nested past the limit is
// refused before any of them runs, so a hostile file cannot exhaust the stack.
#include <cstddef>
#include <string_view>

namespace Kestro::Skyrondel::Utility::Serialization {

inline constexpr std::size_t MaxJsonNesting = 512;

// Whether the text opens more than `limit` arrays or objects inside each other; brackets in
// strings do not count. Malformed text is the parser's to refuse: only the depth is judged.
bool NestsDeeperThan(std::string_view text, std::size_t limit = MaxJsonNesting);

} // namespace Kestro::Skyrondel::Utility::Serialization
