#pragma once
// Crash-safe whole-file writes for the small files the game keeps.
#include <filesystem>
#include <string_view>

namespace Platform {

// Writes to a new file beside the target, flushes it to disk and renames it over the
// target, so a crash leaves either the old or the new content, never a mix.
// Throws Engine::IOException naming the file when any step fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// The same, unless the file already holds exactly these bytes: a store saved again with
// nothing changed is not written again. True when it wrote.
bool WriteFileAtomicallyIfChanged(const std::filesystem::path& path, std::string_view content);

// Writes the content, flushed to disk, to a new file of a unique name beside `beside`
// ("<beside>.new.XXXXXX") and returns its path; a failed file is removed. For callers that
// stage several files and rename them together.
// Throws Engine::IOException naming the file when any step fails.
std::filesystem::path WriteTemporaryFile(const std::filesystem::path& beside, std::string_view content);

// Whether a file name is one of the temporary names above (or of the fixed ".new" names of
// earlier versions): what a write that was cut short leaves behind.
bool IsTemporaryFileName(std::string_view name);

// Removes every temporary file left in the directory tree by writes that were cut short.
// Only for a directory no other process writes to.
void RemoveStaleTemporaryFiles(const std::filesystem::path& directory);

} // namespace Platform
