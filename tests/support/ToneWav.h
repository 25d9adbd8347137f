#pragma once
// A mono 16-bit WAV of a sine tone, for tests that need a sound file.
#include <cmath>
#include <cstdint>
#include <string>

namespace TestSupport {

inline std::string ToneWav(float seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string wav;
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    wav += "RIFF";
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))), 2);
    return wav;
}

} // namespace TestSupport
