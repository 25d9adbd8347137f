#pragma once
// Writes a set of sheet files so that a failure leaves the old ones whole: every file is
// first written and flushed beside its target under a hidden name, and only when all are
// written are they renamed in place.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Modules::ConfigModule::Server {

struct SheetFile {
    std::string fileName; // a plain name inside the directory
    std::string content;
};

class SheetFileWriter {
public:
    // Later files of the same name replace earlier ones. Throws Engine::IOException naming
    // the file when a write or a rename fails; staged files are removed then.
    static void WriteAll(const std::filesystem::path& directory, const std::vector<SheetFile>& files);
    // Whether the server's sheet name is one of the game's five sheets ("Level", "Skins",
    // "Colors", "Variables", "Notifications"), compared without case. Only these become
    // file names.
    static bool IsSheetName(std::string_view name);
    // The stored file's name for a server's sheet name: the name in lower case.
    static std::string SheetFileName(std::string_view serverName);
};

} // namespace Kestro::Modules::ConfigModule::Server
