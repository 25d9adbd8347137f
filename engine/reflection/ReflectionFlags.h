#pragma once
// Member filters and kind flags of the reflection registry. The numeric values are the ones
// stored settings and constants elsewhere use (an instance + public + non-public filter is 52).
#include <cstdint>

#include "engine/base/FlagOperators.h"

namespace Engine {

enum class BindingFlags : std::uint32_t {
    Default = 0,
    IgnoreCase = 1,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,
};

enum class MemberTypes : std::uint32_t {
    None = 0,
    Constructor = 1,
    Event = 2,
    Field = 4,
    Method = 8,
    Property = 16,
    TypeInfo = 32,
    Custom = 64,
    NestedType = 128,
    All = 191,
};

enum class AttributeTargets : std::uint32_t {
    None = 0,
    Assembly = 1,
    Module = 2,
    Class = 4,
    Struct = 8,
    Enum = 16,
    Constructor = 32,
    Method = 64,
    Property = 128,
    Field = 256,
    Event = 512,
    Interface = 1024,
    Parameter = 2048,
    Delegate = 4096,
    ReturnValue = 8192,
    GenericParameter = 16384,
    All = 32767,
};

enum class Visibility : std::uint8_t { Public, Protected, Private };

ENGINE_FLAG_OPERATORS(BindingFlags)
ENGINE_FLAG_OPERATORS(MemberTypes)
ENGINE_FLAG_OPERATORS(AttributeTargets)

} // namespace Engine
