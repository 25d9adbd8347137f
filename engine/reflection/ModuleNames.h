#pragma once
// The code module each library's reflected types belong to; usage searches can be limited
// to one module.
#include <string_view>

namespace Engine::ModuleNames {

inline constexpr std::string_view Engine = "Skyrondel.Engine";
inline constexpr std::string_view Platform = "Skyrondel.Platform";
inline constexpr std::string_view Core = "Skyrondel.Core";
inline constexpr std::string_view Framework = "Skyrondel.Framework";
inline constexpr std::string_view Modules = "Skyrondel.Modules";
inline constexpr std::string_view Game = "Skyrondel.Game";

} // namespace Engine::ModuleNames
