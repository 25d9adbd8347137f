#include "app/Application.h"
#include "app/DataDirectoryClaim.h"
#include "app/Options.h"
#include "engine/base/Exceptions.h"
#include "modules/translation/PlatformDeviceLanguageSource.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // A file size limit must fail the write (EFBIG), which the game survives, not kill it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "skyrondel: " << parsed.error << "\n" << App::UsageText("skyrondel") << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << App::UsageText("skyrondel") << "\n";
        return 0;
    }
    Platform::DataDirectory::SetCommandLineOption(parsed.options.dataDir);
    try {
        Platform::Settings::SetCurrent(
            Platform::Settings::Load(Platform::Settings::DefaultsFile(), parsed.options.settings));
    } catch (const Engine::FormatException& e) {
        std::cerr << "skyrondel: " << e.what() << "\n";
        return 2;
    }
    Kestro::Languages::PlatformDeviceLanguageSource::Install();
    try {
        std::unique_ptr<Platform::DataDirectoryLock> lock;
        if (auto status = App::ClaimDataDirectory(lock)) return *status;
        App::Application app(parsed.options);
        return app.Run();
    } catch (const Engine::IOException& e) {
        // The data directory or a file in it cannot be used: say which, rather than abort.
        std::cerr << "skyrondel: " << e.what() << "\n";
        return 1;
    }
}
