#pragma once
// Screenshots in the folder "Screenshots" of a base directory, named by their local time
// ("2026-03-02T13-05-09.png"). Making a manager deletes the screenshots of earlier days;
// today's and files of other names stay.
#include <ctime>
#include <filesystem>
#include <string>

namespace Kestro::Skyrondel::Utility::Debugging {

class ScreenShotManager {
public:
    explicit ScreenShotManager(const std::filesystem::path& baseDirectory);

    // Creates the folder when it is missing.
    void DeleteObsoleteScreenshots();
    void DeleteObsoleteScreenshots(const std::tm& today);
    // Asks the engine to capture the next frame into the folder; returns the file's path.
    std::filesystem::path MakeScreenshot();

    static std::string FileNameAt(const std::tm& localTime);
    const std::filesystem::path& Directory() const { return screenShotDirectory; }

private:
    std::filesystem::path screenShotDirectory;
};

} // namespace Kestro::Skyrondel::Utility::Debugging
