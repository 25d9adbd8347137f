/*
 * Finds the per-user data directory, creates it on first use and remembers it. Resolve works out
 * the path without touching the disk, and Get adds the creation and the cache. The option and the
 * cached path are shared by the whole process.
 */
#include "platform/DataDirectory.h"

#include "engine/base/Exceptions.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr const char* AppSubdirectory = "kestro/skyrondel";

std::optional<std::string> commandLineOption;
std::optional<std::filesystem::path> resolved;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path HomeDirectory() {
    // A relative HOME would put the data under whatever the current directory is.
    std::filesystem::path home = Environment("HOME");
    // An unset HOME comes back as an empty path, which isn't absolute either, so both cases go on
    // to the password database.
    if (home.is_absolute()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    throw Engine::IOException("cannot find the data directory: HOME is not set and the user has no home directory");
}

} // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::string>& option) {
    // An empty option counts as not given. A relative one is fixed against the current directory
    // now, so a later change of directory doesn't move the data.
    if (option && !option->empty()) return std::filesystem::absolute(*option);
    if (std::string fromEnvironment = Environment("SKYRONDEL_DATA_DIR"); !fromEnvironment.empty())
        return std::filesystem::absolute(fromEnvironment);
    // The XDG rules say an empty or relative value is to be ignored.
    if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / AppSubdirectory;
    return HomeDirectory() / ".local/share" / AppSubdirectory;
}

void DataDirectory::SetCommandLineOption(std::optional<std::string> directory) {
    commandLineOption = std::move(directory);
    resolved.reset();
}

// The returned reference holds until SetCommandLineOption or Reset clears the cached path. Changes
// to the environment after the first success go unnoticed until then.
const std::filesystem::path& DataDirectory::Get() {
    if (resolved) return *resolved;
    std::filesystem::path directory = Resolve(commandLineOption);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error && !std::filesystem::is_directory(directory, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw Engine::IOException("cannot create the data directory '" + directory.string() + "': " + error.message());
    // Stored only after success, so a call that threw leaves nothing cached and the next one tries
    // again.
    resolved = std::move(directory);
    return *resolved;
}

void DataDirectory::Reset() {
    commandLineOption.reset();
    resolved.reset();
}

} // namespace Platform
