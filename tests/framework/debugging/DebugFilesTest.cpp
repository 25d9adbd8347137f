/*
 * Runs the log, screenshot and DebugTools code against real files in a temporary directory and
 * reads the results back. The naming and deletion tests pass their dates in as std::tm values, so
 * they do not depend on the day they run. The DebugTools test also changes shared state, the data
 * directory and the quitting of the application, so the order of its calls matters.
 */
#include "framework/debugging/DebugTools.h"
#include "framework/debugging/LogManager.h"
#include "framework/debugging/ScreenShotManager.h"

#include "engine/base/Exceptions.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/DataDirectory.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Kestro::Skyrondel::Utility::Debugging;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
std::tm LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(LogManager, AnExistingLogGetsASeparatorAndEveryLineIsWrittenAtOnce) {
    TestSupport::TemporaryDirectory directory;
    {
        LogManager first(directory.Path());
        first.Write("one");
        // Read while the LogManager is still open, so the line must have reached the file without
        // waiting for a close.
        EXPECT_EQ(Contents(directory.Path() / "log.txt"), "one\n");
    }
    LogManager second(directory.Path());
    second.Write("two");
    EXPECT_EQ(Contents(directory.Path() / "log.txt"), "one\n" + std::string(30, '-') + "\ntwo\n");
    EXPECT_THROW(LogManager(directory.Path() / "missing"), Engine::IOException);
}

TEST(ScreenShotManager, NamesAScreenshotByItsLocalTime) {
    EXPECT_EQ(ScreenShotManager::FileNameAt(LocalTime(2026, 3, 2, 13, 5, 9)), "2026-03-02T13-05-09.png");
}

// Only screenshots of earlier days go; a base directory holding today's date changes nothing.
TEST(ScreenShotManager, DeletesOnlyScreenshotsOfEarlierDays) {
    TestSupport::TemporaryDirectory directory;
    const fs::path base = directory.Path() / "2026-03-02";
    ScreenShotManager manager(base);
    ASSERT_TRUE(fs::is_directory(base / "Screenshots")) << "the folder is made when missing";
    // The first second of today and a later day stay. The other names miss the exact form through
    // a suffix, a prefix or having no date at all.
    const std::set<std::string> kept{"2026-03-02T00-00-01.png", "2026-03-03T08-00-00.png", "notes.txt",
                                     "2026-03-01T10-00-00.png.bak", "holiday 2026-03-01.png"};
    for (const auto& name : kept) std::ofstream(base / "Screenshots" / name) << "x";
    for (const char* name : {"2026-03-01T23-59-59.png", "2025-12-31T12-00-00.png"})
        std::ofstream(base / "Screenshots" / name) << "x";

    // The calendar day decides, not the age: 23-59-59 of the day before goes, while 00-00-01 of
    // this day stays.
    manager.DeleteObsoleteScreenshots(LocalTime(2026, 3, 2));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(base / "Screenshots")) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, kept);
}

TEST(ScreenShotManager, ACaptureGoesIntoTheFolderTheDeletionCleans) {
    TestSupport::TemporaryDirectory directory;
    ScreenShotManager manager(directory.Path());
    const fs::path path = manager.MakeScreenshot();
    EXPECT_EQ(path.parent_path(), directory.Path() / "Screenshots");
    EXPECT_EQ(Engine::ScreenCapture::TakePending(), std::vector<std::string>{path.string()});
}

TEST(DebugTools, TheStaticOperationsWorkWithoutAComponentAndQuittingClosesTheLog) {
    TestSupport::TemporaryDirectory directory;
    Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
    Engine::Ref<DebugTools> tools = Engine::GameObject::Create("Tools")->AddComponent<DebugTools>();
    TestSupport::StepFrames(1);
    EXPECT_FALSE(tools.Exists()) << "the component removes itself";

    DebugTools::Log("started");
    EXPECT_EQ(DebugTools::MakeScreenshot().parent_path(), directory.Path() / "Screenshots");
    // After this, Log neither writes nor reopens the file, so "started" remains its only line.
    Engine::Runtime::ApplicationQuit();
    DebugTools::Log("after quitting");
    EXPECT_EQ(Contents(directory.Path() / "log.txt"), "started\n");
    // The checks above are EXPECTs, which let a failing test run on to this reset; otherwise the
    // temporary directory would stay set.
    Platform::DataDirectory::Reset();
}

} // namespace
