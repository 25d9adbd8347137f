#pragma once
// The player's persistent identifier, kept in the plain preference "PlayerId".
#include <string>

namespace Kestro {

class UniqueIdentifier {
public:
    UniqueIdentifier() = delete;
    static constexpr const char* PreferenceKey = "PlayerId";

    static std::string Identifier() { return LoadIdentifier(); }
    static void SetIdentifier(const std::string& identifier) { SaveIdentifier(identifier); }

    // The stored text, or the empty text when there is none.
    static std::string LoadIdentifier();
    // Stores the identifier and writes the preferences at once.
    static void SaveIdentifier(const std::string& identifier);
    static void DeleteIdentifier();

    // The stored identifier; when there is none, a new one, stored.
    static std::string GetUniqueDeviceIdentifier(bool hash, const std::string& salt);
    // Device identifier, model, operating system, local date and time ("YYYY-MM-DD
    // HH:MM:SS"), two random numbers and the salt, joined by "|"; with hash, the SHA-512 of
    // that text as 128 upper-case hexadecimal digits.
    static std::string GenerateNewIdentifier(bool hash, const std::string& salt);
};

} // namespace Kestro
