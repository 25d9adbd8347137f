/*
 * Splits paths, decodes text, lists directories and copies or opens files, using real files in a
 * temporary directory per test. Write and Read handle raw bytes without going through the code
 * under test, so expected contents are independent of it. Directory listings are lazy: errors and
 * new files show up when a sequence is walked, not when it is requested. Streams must be closed
 * before their result is read back, which the tests do through scopes and temporaries.
 */
#include "core/fileManagement/File.h"
#include "core/utility/FileUtility.h"

#include "engine/base/Exceptions.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace Kestro::Skyrondel::Utility::FileManagement;
using Kestro::Skyrondel::Utility::FileUtility;

// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete when the caller goes on.
void Write(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(File, PathSplitsIntoDirectoryNameAndExtension) {
    struct Case { const char* path; const char* directory; const char* name; const char* extension; };
    // The repeated names catch a split that searches for the name or extension as text instead of
    // cutting at the last slash: "a.txt/b/a.txt" must keep its first "a.txt" in the directory. The
    // extension starts at the last dot, so "x.tar.gz" leaves "x.tar" as the name.
    for (Case c : {Case{"d/notes.txt", "d/", "notes", ".txt"}, Case{"d/notes", "d/", "notes", ""},
                   Case{"d/notes/notes", "d/notes/", "notes", ""}, Case{"a.txt/b/a.txt", "a.txt/b/", "a", ".txt"},
                   Case{"/x.tar.gz", "/", "x.tar", ".gz"}, Case{"plain", "", "plain", ""}}) {
        const File file(c.path);
        EXPECT_EQ(file.FullPath, c.path);
        EXPECT_EQ(file.Directory, c.directory) << c.path;
        EXPECT_EQ(file.Name, c.name) << c.path;
        EXPECT_EQ(file.Extension, c.extension) << c.path;
    }
}

TEST(File, TextDecodesMarksAndReplacesBadBytes) {
    TestSupport::TemporaryDirectory directory;
    // The size is stored because the UTF-16 samples contain zero bytes, where a plain C string
    // would end.
    struct Case { const char* bytes; std::size_t size; const char* text; };
    int i = 0;
    for (Case c : {Case{"abc", 3, "abc"}, Case{"\xEF\xBB\xBFhi", 5, "hi"}, Case{"\xFF\xFEh\0i\0", 6, "hi"},
                   Case{"\xFE\xFF\0h\0i", 6, "hi"}, Case{"a\xFF" "b", 3, "a\xEF\xBF\xBD" "b"}}) {
        const auto path = directory.Path() / std::to_string(i++);
        Write(path, std::string(c.bytes, c.size));
        EXPECT_EQ(File(path.string()).Text(), c.text);
        EXPECT_TRUE(File(path.string()).Exists());
    }
    EXPECT_FALSE(File((directory.Path() / "missing").string()).Exists());
    EXPECT_THROW(File((directory.Path() / "missing").string()).Text(), Engine::IOException);
}

TEST(Directory, ListsFilesAndSubDirectoriesLazilyWithoutDescending) {
    TestSupport::TemporaryDirectory directory;
    for (const char* name : {"a.txt", "b.txt", "c.log"}) Write(directory.Path() / name, "x");
    std::filesystem::create_directory(directory.Path() / "sub");
    Write(directory.Path() / "sub" / "d.txt", "x");
    const Directory root(directory.Path().string());
    auto names = [](const auto& sequence) {
        std::vector<std::string> found;
        for (const auto& item : sequence) found.push_back(item.Name);
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names(root.GetFiles()), (std::vector<std::string>{"a", "b", "c"}));
    // This sequence is kept and walked twice, before and after e.txt is added, and so must not
    // hold on to its first listing.
    const auto texts = root.GetFiles("*.txt");
    EXPECT_EQ(names(texts), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(root.GetFiles("?.log")), (std::vector<std::string>{"c"}));
    Write(directory.Path() / "e.txt", "x");
    EXPECT_EQ(names(texts).size(), 3u) << "each walk lists again";
    int subDirectories = 0;
    // Exists counts as 1 when true, so the sum is the number of listed subdirectories that are
    // really there.
    for (const Directory& sub : root.GetSubDirectories()) subDirectories += sub.Exists();
    EXPECT_EQ(subDirectories, 1);

    const Directory missing((directory.Path() / "missing").string());
    const auto never = missing.GetFiles(); // nothing is read yet
    EXPECT_FALSE(missing.Exists());
    EXPECT_THROW(names(never), Engine::DirectoryNotFoundException);
    // The same failure is also caught as the more general IOException, so callers may handle
    // either type.
    EXPECT_THROW(names(never), Engine::IOException);
}

TEST(FileUtility, CopyReplacesTheDestinationWhole) {
    TestSupport::TemporaryDirectory directory;
    const auto source = directory.Path() / "source", destination = directory.Path() / "destination";
    Write(source, "0123456789");
    Write(destination, "a much longer old content");
    // The buffer is smaller than the 10 bytes, so the copy needs several rounds, such as 4, 4 and
    // 2. The old destination is longer, and its tail would remain if it were not truncated.
    FileUtility::Copy(source.string(), destination.string(), 4);
    EXPECT_EQ(Read(destination), "0123456789");
    // A buffer of exactly the source's size covers the case where the first read takes everything.
    FileUtility::Copy(source.string(), destination.string(), 10);
    EXPECT_EQ(Read(destination), "0123456789");

    const auto missing = directory.Path() / "missing";
    // The source is opened in a way that creates it, so the copy succeeds with nothing to copy and
    // empties the destination.
    FileUtility::Copy(missing.string(), destination.string(), 4);
    EXPECT_TRUE(std::filesystem::exists(missing)) << "a missing source is created";
    EXPECT_EQ(Read(destination), "");
}

TEST(FileUtility, CopyRefusesABadBufferAndCopyingOntoItself) {
    TestSupport::TemporaryDirectory directory;
    const auto source = directory.Path() / "source";
    Write(source, "keep me");
    EXPECT_THROW(FileUtility::Copy(source.string(), (directory.Path() / "x").string(), 0), Engine::ArgumentOutOfRangeException);
    // The buffer size is checked before the destination is opened, so a refused call leaves no
    // empty file behind.
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "x"));
    EXPECT_THROW(FileUtility::Copy(source.string(), source.string(), 4), Engine::IOException);
    // The "." makes the text of the two paths differ though they name one file, so comparing
    // strings would miss it. Opening that file as a destination would truncate the source before
    // it was read.
    EXPECT_THROW(FileUtility::Copy(source.string(), (directory.Path() / "." / "source").string(), 4), Engine::IOException);
    EXPECT_EQ(Read(source), "keep me");
}

TEST(FileUtility, OpenOrCreateIgnoresTheModeOnlyForANewFile) {
    TestSupport::TemporaryDirectory directory;
    const auto path = directory.Path() / "file";
    {
        // Open with Read would normally fail on a missing file and forbid writing; for a new file
        // both are set aside. The block closes the stream so that the text is on disk before Read.
        auto created = FileUtility::OpenOrCreate(path.string(), Kestro::Skyrondel::Utility::FileMode::Open,
                                                 Kestro::Skyrondel::Utility::FileAccess::Read);
        *created << "written";
    }
    EXPECT_EQ(Read(path), "written");
    auto opened = FileUtility::OpenOrCreate(path.string(), Kestro::Skyrondel::Utility::FileMode::Open,
                                            Kestro::Skyrondel::Utility::FileAccess::Read);
    std::string word;
    *opened >> word;
    EXPECT_EQ(word, "written");
}

TEST(FileUtility, OnlyTruncatingModesEmptyAnExistingFile) {
    using Kestro::Skyrondel::Utility::FileAccess;
    using Kestro::Skyrondel::Utility::FileMode;
    // Writing two bytes over "keep me" tells the modes apart: overwriting in place gives "XYep
    // me", truncating leaves "XY", and appending gives "keep meXY".
    const struct {
        FileMode mode;
        FileAccess access;
        const char* content;
    } cases[] = {
        {FileMode::Open, FileAccess::Write, "XYep me"},      {FileMode::OpenOrCreate, FileAccess::Write, "XYep me"},
        {FileMode::Open, FileAccess::ReadWrite, "XYep me"},  {FileMode::Truncate, FileAccess::Write, "XY"},
        {FileMode::Create, FileAccess::Write, "XY"},         {FileMode::Append, FileAccess::Write, "keep meXY"},
    };
    TestSupport::TemporaryDirectory directory;
    const auto path = directory.Path() / "file";
    for (const auto& c : cases) {
        Write(path, "keep me");
        // The returned stream is a temporary, destroyed at the end of this statement, which
        // flushes the bytes before they are read back.
        FileUtility::OpenOrCreate(path.string(), c.mode, c.access)->write("XY", 2);
        EXPECT_EQ(Read(path), c.content) << static_cast<int>(c.mode) << " " << static_cast<int>(c.access);
    }
}

} // namespace
