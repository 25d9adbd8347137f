#pragma once
// A literal or variable value of the instruction language: the reflection box, which keeps
// the exact kind, so a 32-bit integer never reads as a float, nor a one-character text as a
// character, and a bound member's value needs no conversion.
#include "engine/reflection/Box.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

// A null box is "no value" (a blank literal).
using InstructionValue = Engine::Box;

// The kind of a parsed literal; Object is the general kind of "no value".
enum class InstructionValueType { Object, Boolean, Int32, Single, Char, String };

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
