/*
 * Checks how the data directory is chosen and made. Resolve only computes a path from the option
 * and the environment, while Get also creates the directory and throws an IOException when it
 * cannot. The option is kept for the whole process, so the tests that set it call Reset at the
 * end.
 */
#include "platform/DataDirectory.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "engine/base/Exceptions.h"

#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using Platform::DataDirectory;

// For the variables, nullopt means unset and an empty text means set but empty; both must lead on
// to the next source.
struct ResolveCase {
    const char* what;
    std::optional<std::string> option, dataDirVariable, xdg;
    std::string expected;
};

TEST(DataDirectory, ResolvesInOrderOfPrecedence) {
    const std::vector<ResolveCase> cases = {
        {"option wins", "/opt/d", "/env/d", "/xdg", "/opt/d"},
        {"variable beats XDG", std::nullopt, "/env/d", "/xdg", "/env/d"},
        {"absolute XDG", std::nullopt, std::nullopt, "/xdg", "/xdg/kestro/skyrondel"},
        {"empty XDG", std::nullopt, std::nullopt, "", "/home/p/.local/share/kestro/skyrondel"},
        {"relative XDG", std::nullopt, std::nullopt, "rel/dir", "/home/p/.local/share/kestro/skyrondel"},
        {"no XDG", std::nullopt, std::nullopt, std::nullopt, "/home/p/.local/share/kestro/skyrondel"},
        {"empty variable", std::nullopt, "", "/xdg", "/xdg/kestro/skyrondel"},
    };
    for (const auto& c : cases) {
        TestSupport::ScopedEnvironment environment;
        // Each row sets or clears every variable that its result depends on, so neither the
        // tester's own environment nor the row before can decide it.
        environment.Set("HOME", "/home/p");
        environment.Set("SKYRONDEL_DATA_DIR", c.dataDirVariable);
        environment.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDirectory::Resolve(c.option), c.expected) << c.what;
    }
}

// A relative or empty HOME is as good as none: the password database knows the home.
TEST(DataDirectory, ARelativeOrEmptyHomeIsIgnored) {
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    // The path is built at once because getpwuid may return static storage, which a later call can
    // overwrite.
    const std::filesystem::path expected = std::filesystem::path(entry->pw_dir) / ".local/share/kestro/skyrondel";
    for (const char* home : {"relative/home", ""}) {
        TestSupport::ScopedEnvironment environment;
        environment.Set("HOME", home);
        environment.Set("SKYRONDEL_DATA_DIR", std::nullopt);
        environment.Set("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(DataDirectory::Resolve(std::nullopt), expected) << home;
    }
}

TEST(DataDirectory, IsCreatedOnFirstUse) {
    TestSupport::TemporaryDirectory temporary;
    auto wanted = temporary.Path() / "a" / "b";
    // Two levels are missing here, so the parent has to be created as well.
    DataDirectory::SetCommandLineOption(wanted.string());
    EXPECT_EQ(DataDirectory::Get(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    DataDirectory::Reset();
}

TEST(DataDirectory, ThatCannotBeCreatedIsAClearError) {
    TestSupport::TemporaryDirectory temporary;
    auto blocker = temporary.Path() / "file";
    std::ofstream(blocker) << "x";
    // A directory can be made neither in place of a regular file nor below one. This holds for
    // root too, which a test based on permissions could not rely on.
    for (auto wanted : {blocker, blocker / "below"}) {
        DataDirectory::SetCommandLineOption(wanted.string());
        try {
            DataDirectory::Get();
            ADD_FAILURE() << "no error for " << wanted;
        } catch (const Engine::IOException& e) {
            EXPECT_NE(std::string(e.what()).find(wanted.string()), std::string::npos) << e.what();
        }
    }
    DataDirectory::Reset();
}

} // namespace
