#pragma once
// Facts about the machine the game runs on, as the game's services ask for them.
#include <filesystem>
#include <string>

namespace Platform {

enum class PlatformKind { LinuxDesktop };

class Device {
public:
    // The two-letter language code of the locale (LC_ALL, then LC_MESSAGES, then LANG), lower
    // case: "de_DE.UTF-8" gives "de". "en" when none is set or the locale is C or POSIX.
    static std::string Language();

    // The machine's product name from the firmware tables, or "Desktop" when it has none.
    static std::string ModelName(const std::filesystem::path& productNameFile = DefaultProductNameFile);
    static constexpr const char* DefaultProductNameFile = "/sys/devices/virtual/dmi/id/product_name";

    // A random identifier made on first use and kept in the data directory, so it stays
    // the same across runs: 32 lower-case hexadecimal digits.
    static std::string UniqueIdentifier();
    static constexpr const char* IdentifierFileName = "device-id";

    // The kernel's name, release and machine ("Linux 6.1.0-18-amd64 x86_64").
    static std::string OperatingSystem();

    static std::string ApplicationVersion();
    static PlatformKind Kind() { return PlatformKind::LinuxDesktop; }
};

} // namespace Platform
