#pragma once
// Crash-safe whole-file writes for the small files the platform keeps.
#include <filesystem>
#include <string_view>

namespace Platform {

// Writes to a new file beside the target, flushes it to disk and renames it over the
// target, so a crash leaves either the old or the new content, never a mix.
// Throws Engine::IOException naming the file when any step fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// Creates or truncates the file, writes the content and flushes it to disk; a failed file is
// removed. For callers that stage several files and rename them together.
// Throws Engine::IOException naming the file when any step fails.
void WriteFileDurably(const std::filesystem::path& path, std::string_view content);

} // namespace Platform
