/*
 * Makes a uniquely named directory under the system's temporary path and deletes it on
 * destruction.
 */
#include "TemporaryDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace TestSupport {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyrondel-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern then holds the real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // A test may have removed the owner's rights, which would block the deletion.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

} // namespace TestSupport
