#pragma once
// How an object shows in the hierarchy and whether it is saved. A root whose flags hold
// DontSave is a hidden persistent object: it survives scene loads.
#include <cstdint>

#include "engine/base/FlagOperators.h"

namespace Engine {

enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

ENGINE_FLAG_OPERATORS(HideFlags)

} // namespace Engine
