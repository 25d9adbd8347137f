/*
 * Appends lines to one file through a stream that stays open from construction until Close.
 */
#include "framework/debugging/LogManager.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Debugging {

LogManager::LogManager(const std::filesystem::path& baseDirectory) : logWriter(GetWriter(baseDirectory / "log.txt")) {}

std::unique_ptr<std::ofstream> LogManager::GetWriter(const std::filesystem::path& file) {
    // Checked before opening, because append mode creates a missing file and the separator would
    // then head a new log too.
    const bool existed = std::filesystem::exists(file);
    auto writer = std::make_unique<std::ofstream>(file, std::ios::app);
    if (!*writer) throw Engine::IOException("Cannot open the log file '" + file.string() + "'");
    if (existed) *writer << std::string(30, '-') << '\n';
    return writer;
}

void LogManager::Write(const std::string& text) {
    // Text written after Close is dropped silently.
    if (!logWriter || !logWriter->is_open()) return;
    *logWriter << text << '\n';
    logWriter->flush();
}

void LogManager::Close() {
    if (logWriter) logWriter->close();
}

} // namespace Kestro::Skyrondel::Utility::Debugging
