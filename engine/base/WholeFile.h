#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The bytes of a regular file, or nothing when there is none or it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace Engine
