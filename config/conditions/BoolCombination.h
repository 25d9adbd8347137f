/*
 * Selects how several conditions are joined into one; zero means Or.
 */
#pragma once
namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

enum class BoolCombination : int { Or = 0, And = 1, Xor = 2 };

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
