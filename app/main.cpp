/*
 * Prepares everything a run depends on, then hands over to Application. Arguments, settings and
 * replay file are read first, so a mistake in them ends with status 2 before the data directory is
 * locked or a window opens. A directory in use elsewhere ends with the claim's own status, and an
 * engine exception during the claim or the run with 1.
 */
#include "app/Application.h"
#include "app/DataDirectoryClaim.h"
#include "app/Options.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/input/InputScript.h"
#include "modules/translation/PlatformDeviceLanguageSource.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"
#include "platform/notifications/FileNotificationService.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    // A file size limit must fail the write (EFBIG), which the game survives, not kill it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "skyrondel: " << parsed.error << "\n" << App::UsageText("skyrondel") << "\n";
        return 2;
    }
    // Errors are handled first, so a bad value next to --help prints the error and not the help.
    if (parsed.options.help) {
        std::cout << App::HelpText("skyrondel");
        return 0;
    }
    // Has to precede ClaimDataDirectory, which asks DataDirectory for the path to lock.
    Platform::DataDirectory::SetCommandLineOption(parsed.options.dataDir);
    try {
        Platform::Settings::SetCurrent(
            Platform::Settings::Load(Platform::Settings::DefaultsFile(), parsed.options.settings));
    } catch (const Engine::FormatException& e) {
        std::cerr << "skyrondel: " << e.what() << "\n";
        return 2;
    }
    // The replay is checked whole before anything runs.
    std::optional<Engine::InputScript> input;
    if (parsed.options.input) {
        try {
            input = Engine::InputScript::Load(*parsed.options.input);
        } catch (const Engine::Exception& e) {
            std::cerr << "skyrondel: " << e.what() << "\n";
            return 2;
        }
    }
    // The cast keeps the low 32 bits of the clock's tick count, the range --seed accepts, so the
    // number reported below can be passed back to repeat the seed.
    const auto seed = parsed.options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    Engine::Random::Seed(seed);
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "Random seed " + std::to_string(seed));
    Kestro::Languages::PlatformDeviceLanguageSource::Install();
    Platform::FileNotificationService::SetLaunchData(parsed.options.notificationData);
    try {
        // Declared before the application so that it is destroyed after it: the directory stays
        // locked until the application is gone.
        std::unique_ptr<Platform::DataDirectoryLock> lock;
        if (auto status = App::ClaimDataDirectory(lock)) return *status;
        App::Application app(parsed.options, std::move(input));
        return app.Run();
    } catch (const Engine::IOException& e) {
        // The data directory or a file in it cannot be used: say which, rather than abort.
        std::cerr << "skyrondel: " << e.what() << "\n";
        return 1;
    } catch (const Engine::Exception& e) {
        std::cerr << "skyrondel: " << e.what() << "\n";
        return 1;
    }
}
