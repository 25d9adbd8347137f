#include "platform/AtomicFile.h"

#include "engine/base/WholeFile.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A store saved again with nothing changed is not written again; anything else is: new
// bytes, or a file changed or removed behind the process's back.
TEST(AtomicFile, AWriteIfChangedSkipsOnlyAFileThatHoldsTheSameBytes) {
    TestSupport::TemporaryDirectory directory;
    const auto path = directory.Path() / "store";
    EXPECT_TRUE(Platform::WriteFileAtomicallyIfChanged(path, "one"));
    EXPECT_FALSE(Platform::WriteFileAtomicallyIfChanged(path, "one"));
    EXPECT_TRUE(Platform::WriteFileAtomicallyIfChanged(path, "two"));
    EXPECT_EQ(Engine::ReadWholeFile(path), "two");

    std::ofstream(path, std::ios::trunc) << "TWO";
    EXPECT_TRUE(Platform::WriteFileAtomicallyIfChanged(path, "two")) << "changed behind its back";
    EXPECT_EQ(Engine::ReadWholeFile(path), "two");
    std::filesystem::remove(path);
    EXPECT_TRUE(Platform::WriteFileAtomicallyIfChanged(path, "two")) << "removed behind its back";
    EXPECT_EQ(Engine::ReadWholeFile(path), "two");
}

} // namespace
