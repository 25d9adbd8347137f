#pragma once
// How an object shows in the hierarchy and whether it is saved. A root whose flags hold
// DontSave is a hidden persistent object: it survives scene loads.
#include <cstdint>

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

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAnyFlag(HideFlags flags, HideFlags mask) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(mask)) != 0;
}

} // namespace Engine
