#pragma once
// Unreadable files the game cannot use are kept beside themselves, never deleted, since they
// may be the player's real data read the wrong way.
#include <filesystem>
#include <string>

namespace Platform {

// The most kept copies of one file: "<name>.bad", "<name>.bad.1", ... "<name>.bad.4".
inline constexpr int MaxKeptCopies = 5;

// Moves the file to the first free kept name, so no earlier copy is ever replaced, and
// returns the line to log about it (kept, or why not: all names taken, or the move failed).
std::string KeepAside(const std::filesystem::path& path);

} // namespace Platform
