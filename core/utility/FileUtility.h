#pragma once
// Open-or-create and a buffered copy on top of the platform's file streams.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility {

enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

class FileUtility {
public:
    FileUtility() = delete;

    // An existing file opened with the given mode and access; a missing one created empty
    // and opened for reading and writing, whatever was asked. Throws Engine::IOException
    // when it cannot be opened.
    static std::unique_ptr<std::fstream> OpenOrCreate(const std::string& path, FileMode mode, FileAccess access);

    // Copies source to destination bufferSize bytes at a time. A missing source is created
    // empty, which leaves the destination empty; an existing destination is emptied first.
    // A bufferSize below 1 throws Engine::ArgumentOutOfRangeException; the same file as
    // source and destination Engine::IOException, before either is opened.
    static void Copy(const std::string& source, const std::string& destination, std::int32_t bufferSize);
};

} // namespace Kestro::Skyrondel::Utility
