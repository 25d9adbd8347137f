/*
 * Names screenshots by local time and clears out those of earlier days. The constructor sets the
 * folder path first, then runs the clean-up, which either creates the folder or goes through its
 * files. FileNameAt and the pattern in DeleteObsoleteScreenshots must agree: a name the pattern
 * doesn't match is never cleaned up.
 */
#include "framework/debugging/ScreenShotManager.h"

#include "engine/render/ScreenCapture.h"

#include <chrono>
#include <regex>
#include <system_error>

namespace Kestro::Skyrondel::Utility::Debugging {
namespace {

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string Formatted(const std::tm& time, const char* pattern) {
    char text[32];
    // strftime returns 0 when the text doesn't fit, which gives an empty string; the longer
    // pattern used here needs 19 characters plus the terminator.
    return std::string(text, std::strftime(text, sizeof text, pattern, &time));
}

} // namespace

ScreenShotManager::ScreenShotManager(const std::filesystem::path& baseDirectory)
    : screenShotDirectory(baseDirectory / "Screenshots") {
    DeleteObsoleteScreenshots();
}

void ScreenShotManager::DeleteObsoleteScreenshots() { DeleteObsoleteScreenshots(LocalNow()); }

// Only files named as screenshots are the manager's; the date in the name orders them, so
// a folder or a user's file of another name is never touched.
void ScreenShotManager::DeleteObsoleteScreenshots(const std::tm& today) {
    std::error_code error;
    if (!std::filesystem::is_directory(screenShotDirectory, error)) {
        std::filesystem::create_directories(screenShotDirectory, error);
        return;
    }
    static const std::regex screenshot(R"((\d{4}-\d{2}-\d{2})T\d{2}-\d{2}-\d{2}\.png)");
    const std::string date = Formatted(today, "%Y-%m-%d");
    for (const auto& entry : std::filesystem::directory_iterator(screenShotDirectory, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        // Zero-padded dates sort as text in calendar order: "2026-03-02" is less than "2026-03-10"
        // and goes, while a file dated today compares equal and stays.
        if (entry.is_regular_file(error) && std::regex_match(name, match, screenshot) && match[1].str() < date)
            std::filesystem::remove(entry.path(), error);
    }
}

std::filesystem::path ScreenShotManager::MakeScreenshot() {
    // Names count whole seconds, so two calls within one second give the same path.
    const std::filesystem::path path = screenShotDirectory / FileNameAt(LocalNow());
    Engine::ScreenCapture::CaptureScreenshot(path.string());
    return path;
}

std::string ScreenShotManager::FileNameAt(const std::tm& localTime) {
    return Formatted(localTime, "%Y-%m-%dT%H-%M-%S") + ".png";
}

} // namespace Kestro::Skyrondel::Utility::Debugging
