#pragma once
// The built-in resources: the files under the assets folder, read by path without extension.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class Resources {
public:
    // The text of "PATH.json" or else "PATH.txt" under the assets folder ("Configs/Level"
    // reads Configs/Level.json); nothing when neither exists.
    static std::optional<std::string> Load(const std::string& path);

    // The assets folder: an installed "assets" next to the executable when there is one,
    // otherwise the source tree's.
    static const std::filesystem::path& AssetsDirectory();
};

} // namespace Engine
