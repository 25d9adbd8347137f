/*
 * Tries the kept names in order, renames the file to the first free one and puts the outcome into
 * the returned text. A failed move is told there too, so the caller has one line to log either
 * way.
 */
#include "platform/KeepAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace Platform {

std::string KeepAside(const std::filesystem::path& path) {
    for (int copy = 0; copy < MaxKeptCopies; ++copy) {
        std::filesystem::path keptAs = path;
        keptAs += copy == 0 ? std::string(".bad") : ".bad." + std::to_string(copy);
        // Never over an existing copy, even one made between a test and the move.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptAs.c_str(), RENAME_NOREPLACE) == 0)
            return "kept the unreadable file " + path.string() + " as " + keptAs.string() + "; starting afresh";
        // Only a taken name leads to the next: with .bad and .bad.1 present, the file becomes
        // .bad.2. Another error ends the search at once.
        if (errno == EEXIST) continue;
        return "could not keep the unreadable file " + path.string() + " as " + keptAs.string() + ": " +
               std::strerror(errno);
    }
    return "the unreadable file " + path.string() + " is not kept: " + std::to_string(MaxKeptCopies) +
           " unreadable copies are kept already";
}

} // namespace Platform
