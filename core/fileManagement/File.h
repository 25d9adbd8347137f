#pragma once
// A file described by its path, and a directory with lazy listings of its files and
// sub-directories.
#include "core/extensions/LazySequence.h"

#include <string>

namespace Kestro::Skyrondel::Utility::FileManagement {

struct File {
    std::string FullPath;  // the path given
    std::string Name;      // the file name without its extension
    std::string Extension; // with its leading dot; empty when there is none
    std::string Directory; // the path up to and with the last separator; empty without one

    File() = default;
    explicit File(const std::string& path);

    bool Exists() const;
    // The whole content as text: UTF-8 unless a byte-order mark says UTF-16; bytes that
    // are no valid UTF-8 read as U+FFFD. Throws Engine::IOException when it cannot be read.
    std::string Text() const;
};

struct Directory {
    std::string Path;

    Directory() = default;
    explicit Directory(std::string path) : Path(std::move(path)) {}

    bool Exists() const;
    // Listed when the first element is asked for, again on every walk, in the platform's
    // order, not descending. A missing directory throws Engine::DirectoryNotFoundException.
    Utility::Extensions::LazySequence<File> GetFiles() const;
    // Only the files whose names match: "*" any run of characters, "?" one character.
    Utility::Extensions::LazySequence<File> GetFiles(const std::string& pattern) const;
    Utility::Extensions::LazySequence<Directory> GetSubDirectories() const;
};

} // namespace Kestro::Skyrondel::Utility::FileManagement
