#pragma once
// The per-user data directory: preferences, the device id, stored downloads.
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

class DataDirectory {
public:
    // Where the directory is, in order of precedence: the --data-dir option, the environment
    // variable SKYRONDEL_DATA_DIR, $XDG_DATA_HOME/kestro/skyrondel (only when absolute),
    // ~/.local/share/kestro/skyrondel (HOME only when absolute, else the
    // password database's home). Reads the environment; creates nothing.
    static std::filesystem::path Resolve(const std::optional<std::string>& commandLineOption);

    // The value of --data-dir for this run; takes effect at the next Get().
    static void SetCommandLineOption(std::optional<std::string> directory);

    // The directory, created on first use. Throws Engine::IOException naming it when it
    // cannot be created.
    static const std::filesystem::path& Get();

    // Forgets the option and the resolved directory, for tests.
    static void Reset();
};

} // namespace Platform
