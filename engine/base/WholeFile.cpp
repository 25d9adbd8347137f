/*
 * Copies a regular file byte for byte in binary mode; an empty file gives an empty string, a
 * missing or unopenable one no value.
 */
#include "engine/base/WholeFile.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

} // namespace Engine
