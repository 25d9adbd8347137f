/*
 * Splits paths into their parts, reads files as decoded text and lists directories by name
 * pattern. Constructing a File or Directory only handles strings; Exists, Text and walking a
 * listing go to the disk. Both listings take their entries from List inside a lambda that holds
 * its own copies of the path and pattern, so they do not refer back to the Directory.
 */
#include "core/fileManagement/File.h"

#include "core/fileManagement/TextDecoding.h"
#include "engine/base/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Kestro::Skyrondel::Utility::FileManagement {
namespace {

namespace fs = std::filesystem;

// "*" matches any run of characters, "?" exactly one.
bool Matches(std::string_view name, std::string_view pattern) {
    // starP and starN remember the latest "*" and where its run ends, so a mismatch can resume
    // there without recursion.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the star take one more character and retries the rest. For "*.txt" on
            // "a.b.txt", the first "." matches but "b" does not, so the star grows until it covers
            // "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<fs::directory_entry> List(const std::string& path) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) throw Engine::DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    // Reads the whole listing at once, so entries added while the caller walks the sequence do not
    // appear in that walk.
    return {fs::begin(it), fs::end(it)};
}

} // namespace

File::File(const std::string& path) : FullPath(path) {
    const std::size_t separator = path.find_last_of('/');
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    Directory = path.substr(0, nameStart);
    const std::string fileName = path.substr(nameStart);
    const std::size_t dot = fileName.find_last_of('.');
    // A final dot is dropped and gives no extension: "notes." is named "notes". Otherwise the last
    // dot splits: "a.tar.gz" gives "a.tar" and ".gz", and ".profile" gives an empty name.
    if (dot == std::string::npos || dot + 1 == fileName.size()) {
        Name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    } else {
        Name = fileName.substr(0, dot);
        Extension = fileName.substr(dot);
    }
}

bool File::Exists() const {
    std::error_code error;
    return fs::is_regular_file(FullPath, error);
}

std::string File::Text() const {
    // Binary mode keeps the bytes unchanged, as DecodeText needs for byte-order marks and UTF-16
    // units.
    std::ifstream in(FullPath, std::ios::binary);
    if (!in) throw Engine::IOException("Could not read the file '" + FullPath + "'.");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Engine::IOException("Could not read the file '" + FullPath + "'.");
    return DecodeText(bytes);
}

bool Directory::Exists() const {
    std::error_code error;
    return fs::is_directory(Path, error);
}

Utility::Extensions::LazySequence<File> Directory::GetFiles() const { return GetFiles("*"); }

Utility::Extensions::LazySequence<File> Directory::GetFiles(const std::string& pattern) const {
    return Utility::Extensions::LazySequence<File>([path = Path, pattern]() -> Engine::Generator<File> {
        for (const auto& entry : List(path)) {
            std::error_code error;
            if (entry.is_regular_file(error) && Matches(entry.path().filename().string(), pattern))
                co_yield File(entry.path().string());
        }
    });
}

Utility::Extensions::LazySequence<Directory> Directory::GetSubDirectories() const {
    return Utility::Extensions::LazySequence<Directory>([path = Path]() -> Engine::Generator<Directory> {
        for (const auto& entry : List(path)) {
            std::error_code error;
            if (entry.is_directory(error)) co_yield Directory(entry.path().string());
        }
    });
}

} // namespace Kestro::Skyrondel::Utility::FileManagement
