#pragma once
// Marks a registered enumeration as a set of bit flags: its values combine by bitwise OR.
// The marker belongs to the enumeration itself and is never inherited.
#include "engine/reflection/Attribute.h"

namespace Engine {

class FlagsAttribute : public Attribute {};

} // namespace Engine
