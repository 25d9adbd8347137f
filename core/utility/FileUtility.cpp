/*
 * Opens files through standard streams and copies one file to another in blocks. OpenOrCreate
 * turns a mode and access into stream flags and hands back a stream that is open, or throws. Copy
 * refuses a file as its own destination, then opens both ends through OpenOrCreate and pumps a
 * buffer between them.
 */
#include "core/utility/FileUtility.h"

#include "engine/base/Exceptions.h"

#include <filesystem>
#include <vector>

namespace Kestro::Skyrondel::Utility {
namespace {

namespace fs = std::filesystem;

std::ios::openmode OpenMode(FileMode mode, FileAccess access) {
    std::ios::openmode flags = std::ios::binary;
    const bool truncate = mode == FileMode::Truncate || mode == FileMode::Create;
    // A stream opened for output alone, neither truncating nor appending, empties the file.
    if (access != FileAccess::Write || (!truncate && mode != FileMode::Append)) flags |= std::ios::in;
    if (access != FileAccess::Read) flags |= std::ios::out;
    // Truncation needs output, so these modes open for writing even when only Read was asked.
    if (truncate) flags |= std::ios::trunc | std::ios::out;
    if (mode == FileMode::Append) flags |= std::ios::app;
    return flags;
}

std::unique_ptr<std::fstream> Open(const std::string& path, std::ios::openmode flags) {
    auto stream = std::make_unique<std::fstream>(path, flags);
    if (!stream->is_open()) throw Engine::IOException("Could not open the file '" + path + "'.");
    return stream;
}

// Existing files are compared by identity, so two links to one file count as the same. If either
// is missing there is no identity to compare, and the resolved paths decide.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

} // namespace

std::unique_ptr<std::fstream> FileUtility::OpenOrCreate(const std::string& path, FileMode mode, FileAccess access) {
    std::error_code error;
    if (fs::exists(path, error)) {
        if (mode == FileMode::CreateNew) throw Engine::IOException("The file '" + path + "' already exists.");
        return Open(path, OpenMode(mode, access));
    }
    return Open(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
}

void FileUtility::Copy(const std::string& source, const std::string& destination, std::int32_t bufferSize) {
    if (bufferSize < 1)
        throw Engine::ArgumentOutOfRangeException("The buffer must hold at least one byte.", "bufferSize", std::to_string(bufferSize));
    // Truncating the destination would empty the source first.
    if (SameFile(source, destination))
        throw Engine::IOException("The file '" + source + "' cannot be copied onto itself.");
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    // The source is opened first, so a source that cannot be opened throws before the destination
    // is emptied.
    auto reader = OpenOrCreate(source, FileMode::OpenOrCreate, FileAccess::Read);
    auto writer = OpenOrCreate(destination, FileMode::Truncate, FileAccess::Write);
    // The last read usually comes up short and fails the stream, yet its gcount bytes are written
    // before the test ends the loop. Ten bytes with a buffer of 4 go as 4, 4 and 2.
    do {
        reader->read(buffer.data(), bufferSize);
        writer->write(buffer.data(), reader->gcount());
        if (!*writer) throw Engine::IOException("Could not write the file '" + destination + "'.");
    } while (*reader);
    // The loop also ends on a read error; bad() tells that from the normal end of the file.
    if (reader->bad()) throw Engine::IOException("Could not read the file '" + source + "'.");
}

} // namespace Kestro::Skyrondel::Utility
