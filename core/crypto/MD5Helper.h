#pragma once
// MD5 digests as 32 lower-case hexadecimal digits.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class MD5Helper {
public:
    // Of the text's ASCII bytes: each character outside ASCII counts as "?".
    static std::string CalculateHash(std::string_view input);
    static std::string CalculateHash(std::span<const std::uint8_t> bytes);
};
