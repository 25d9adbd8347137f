#include "engine/assets/Resources.h"

#include "engine/base/WholeFile.h"

#include <system_error>

namespace Engine {

namespace {

std::filesystem::path FindAssetsDirectory() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return SKYRONDEL_ASSETS_DIR;
}

} // namespace

const std::filesystem::path& Resources::AssetsDirectory() {
    static const std::filesystem::path directory = FindAssetsDirectory();
    return directory;
}

std::optional<std::string> Resources::Load(const std::string& path) {
    for (const char* extension : {".json", ".txt"}) {
        if (auto content = ReadWholeFile(AssetsDirectory() / (path + extension))) return content;
    }
    return std::nullopt;
}

} // namespace Engine
