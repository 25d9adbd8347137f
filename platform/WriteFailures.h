#pragma once
// A file the game cannot write never stops it: the failure is an error in the log, once per
// file per run, naming the file and the reason but never what was to be written, and the
// game goes on with what it holds in memory.
#include <filesystem>
#include <functional>
#include <string>

namespace Platform {

// Runs the write; an Engine exception (an IOException, a key the cipher cannot use) or a
// filesystem error it throws is reported and goes no further. False when the write failed.
bool WriteOrReport(const std::filesystem::path& file, const std::function<void()>& write);

// The error line for a failed write of the file, unless one was logged this run already.
void ReportWriteFailure(const std::filesystem::path& file, const std::string& reason);

// Whether a file can be written in the directory: a probe file is made, written, flushed and
// removed. The reason it cannot when not, else empty.
std::string WhyNotWritable(const std::filesystem::path& directory);

} // namespace Platform
