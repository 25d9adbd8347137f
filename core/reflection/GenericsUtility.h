#pragma once
#include "engine/reflection/Box.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility {

class GenericsUtility {
public:
    // A value type's default-constructed value; null for any other type.
    static Engine::Box GetDefault(const Engine::TypeInfo* t) { return t ? t->DefaultValue() : Engine::Box(); }
};

} // namespace Kestro::Skyrondel::Utility
