/*
 * Answers questions about the machine from the environment, the firmware's product name file, the
 * kernel and a stored identifier. Missing facts get a fallback value, so callers needn't handle
 * their absence. Only UniqueIdentifier keeps state, in a file of the data directory.
 */
#include "platform/Device.h"

#include "engine/base/WholeFile.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/WriteFailures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <sys/utsname.h>

namespace Platform {

namespace {

constexpr std::size_t IdentifierLength = 32;

// Upper-case digits are refused too, since NewIdentifier writes lower case only.
bool IsIdentifier(const std::string& text) {
    return text.size() == IdentifierLength && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewIdentifier() {
    std::random_device entropy;
    constexpr char digits[] = "0123456789abcdef";
    std::string id;
    while (id.size() < IdentifierLength) {
        unsigned word = entropy();
        // Each hexadecimal digit uses up four bits, lowest first. A 32-bit word gives eight
        // digits, so four draws fill the 32.
        for (int i = 0; i < 8 && id.size() < IdentifierLength; ++i, word >>= 4) id += digits[word & 0xF];
    }
    return id;
}

std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

} // namespace

std::string Device::Language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset and the next one is asked.
        if (!value || !*value) continue;
        std::string locale = value;
        // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" gives "pt", and "C.UTF-8" gives
        // "C", which becomes "en" below.
        std::string language = locale.substr(0, locale.find_first_of("_.@"));
        if (language.empty() || language == "C" || language == "POSIX") return "en";
        for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return language;
    }
    return "en";
}

std::string Device::ModelName(const std::filesystem::path& productNameFile) {
    std::optional<std::string> content = Engine::ReadWholeFile(productNameFile);
    // A missing file and a blank first line both end as "Desktop".
    std::string name = content ? FirstLine(*content) : "";
    return name.empty() ? "Desktop" : name;
}

std::string Device::UniqueIdentifier() {
    std::filesystem::path file = DataDirectory::Get() / IdentifierFileName;
    if (std::optional<std::string> stored = Engine::ReadWholeFile(file)) {
        std::string id = FirstLine(*stored);
        // A cut-short or edited file fails this test and is overwritten with a new identifier.
        if (IsIdentifier(id)) return id;
    }
    std::string id = NewIdentifier();
    WriteOrReport(file, [&] { WriteFileAtomically(file, id + "\n"); }); // unsaved: a new id next run
    return id;
}

std::string Device::OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string Device::ApplicationVersion() { return SKYRONDEL_VERSION; }

} // namespace Platform
