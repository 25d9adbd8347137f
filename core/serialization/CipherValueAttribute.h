#pragma once
// The common form of a save class's key and IV markers: 16 bytes, given as bytes, as two
// signed 64-bit numbers, as a text, or as the name of a hexadecimal setting, so that the
// game's real keys stay out of the code.
#include "engine/reflection/Attribute.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Skyrondel::Utility::Serialization {

// Names the setting that holds the 16 bytes as 32 hexadecimal digits.
struct FromSetting {
    std::string name;
};

class CipherValueAttribute : public Engine::Attribute {
public:
    static constexpr std::size_t Length = 16;

    // Throws Engine::ArgumentException "Array length must be 16 was {0} (Parameter 'value')"
    // for another length.
    explicit CipherValueAttribute(std::vector<std::uint8_t> value);
    // Bytes 0-7 are l1, bytes 8-15 are l2, each little-endian.
    CipherValueAttribute(std::int64_t l1, std::int64_t l2);
    // The UTF-8 bytes of the text.
    explicit CipherValueAttribute(std::string_view key);
    // Read from the current settings whenever Value is asked for.
    explicit CipherValueAttribute(FromSetting setting);

    // The 16 bytes. Never log them.
    std::vector<std::uint8_t> Value() const;

private:
    std::vector<std::uint8_t> value;
    std::string settingName;
};

} // namespace Kestro::Skyrondel::Utility::Serialization
