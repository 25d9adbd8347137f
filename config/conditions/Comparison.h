#pragma once
// Which outcomes of comparing a variable with its target make a condition hold.
namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

enum class Comparison : int { Lesser = 1, Equal = 2, Greater = 4 };

constexpr Comparison operator|(Comparison a, Comparison b) {
    return static_cast<Comparison>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(Comparison set, Comparison flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
