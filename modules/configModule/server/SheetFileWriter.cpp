/*
 * Replaces a set of sheet files in two phases: all contents are first written to temporary files,
 * then renamed over their targets in list order. A failure in the first phase leaves every target
 * untouched. The name helpers map a server name to its lower-case file name and test it against a
 * fixed list.
 */
#include "modules/configModule/server/SheetFileWriter.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/base/Exceptions.h"
#include "platform/AtomicFile.h"

namespace Kestro::Modules::ConfigModule::Server {
namespace {

namespace fs = std::filesystem;

// Hidden and with a stem of its own, so the sheet look-up by name never takes it.
fs::path StagedBeside(const fs::path& directory, const SheetFile& file) { return directory / ("." + file.fileName); }

// Errors are ignored so that one stuck file does not stop the cleanup or hide the failure that
// caused it.
void RemoveAll(const std::vector<fs::path>& paths) {
    for (const auto& path : paths) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

} // namespace

void SheetFileWriter::WriteAll(const fs::path& directory, const std::vector<SheetFile>& files) {
    std::vector<fs::path> staged;
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            staged.push_back(Platform::WriteTemporaryFile(StagedBeside(directory, files[i]), files[i].content));
        }
    } catch (...) {
        RemoveAll(staged);
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        fs::rename(staged[i], directory / files[i].fileName, error);
        if (error) {
            // Files before `i` are already in place and stay there; the one that failed still has
            // its temporary file, so removal starts at `i` itself.
            RemoveAll(std::vector<fs::path>(staged.begin() + static_cast<std::ptrdiff_t>(i), staged.end()));
            throw Engine::IOException("cannot replace '" + (directory / files[i].fileName).string() + "': " + error.message());
        }
    }
}

bool SheetFileWriter::IsSheetName(std::string_view name) {
    static constexpr std::array<std::string_view, 5> sheets = {"level", "skins", "colors", "variables", "notifications"};
    // The list is in lower case and the name is lowered before the comparison, so "Level" matches
    // "level".
    return std::find(sheets.begin(), sheets.end(), SheetFileName(name)) != sheets.end();
}

std::string SheetFileWriter::SheetFileName(std::string_view serverName) {
    std::string name(serverName);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace Kestro::Modules::ConfigModule::Server
