// Plays the levels of the built-in sheet headless, as a player would, to show that each can
// be won: the game starts as it does for a player (built-in configuration, the classic skin,
// a fresh data directory, a given seed), each level comes in through the level change at its
// highest difficulty, and aims are shot through the pointer release. Every turn tries a fan of
// aims, each in a forked copy of the game, and shoots the one that leaves the weakest field.
//
//     level_check [--all] [--seed N] [--jobs N] [--angles N] [--ids 1,2,3] [--verbose]
//
// Prints a line per level ("42 Maelstrom: won in 7 shots", "42 Maelstrom: not won, best 25
// of 33") and exits 1 when a level was not won, 2 on a bad option or a game that did not
// start. Without --all or --ids it checks the sample: ids 1-10 and a few later levels.
#include "config/moduleManagement/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "modules/translation/PlatformDeviceLanguageSource.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::DifficultyManager;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager;

constexpr float FrameSeconds = 1.0f / 60;
constexpr int StartFrames = 60 * 60;
// A shot that has not come to rest in two minutes of game time counts as lost.
constexpr int ShotFrames = 120 * 60;
constexpr float WorldPerCanvas = 0.01f;
constexpr float WidestAim = 80; // degrees off vertical
const std::vector<int> SampleIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 44};

struct Options {
    bool all = false;
    std::uint32_t seed = 1;
    int jobs = 4;
    int angles = 17;
    std::vector<int> ids;
    bool verbose = false;
};

// Where a turn left the game.
struct Outcome {
    bool won = false;
    bool lost = false;
    int remaining = 0;      // elements on the field
    int strength = 0;       // their numbers together
    int ballNumber = 0;
    float lowest = 0;       // the lowest element's height, in canvas units
    double Score() const {
        if (won) return std::numeric_limits<double>::max();
        if (lost) return std::numeric_limits<double>::lowest();
        return -1000.0 * strength + 100.0 * ballNumber + lowest;
    }
};

int report = STDOUT_FILENO;

void Say(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] auto written = write(report, text.data(), text.size());
}

void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Runtime::Step(FrameSeconds);
}

GameManager* Manager() { return GameManager::Instance(); }

// The ball waits for an aim, nothing is held, and no screen is up.
bool ReadyToAim() {
    auto* manager = Manager();
    return manager && manager->IsPlaying() && PlayerPathPredictionManager::CanDraw() && Element::CanMove() &&
           !manager->IsChangingLevel();
}

bool Decided() {
    auto* manager = Manager();
    return manager && (manager->HasWon() || manager->HasLost());
}

// Steps until the game waits for the next aim (twice in a row, so a drop that ends in this
// frame has been counted) or the level is decided; false after the given frames.
bool StepUntilSettled(int limit) {
    int quiet = 0;
    for (int frame = 0; frame < limit; ++frame) {
        Step();
        if (Decided()) return true;
        quiet = ReadyToAim() ? quiet + 1 : 0;
        if (quiet >= 2) return true;
    }
    return false;
}

Outcome Observe() {
    Outcome outcome;
    auto* manager = Manager();
    outcome.won = manager && manager->HasWon();
    outcome.lost = !manager || manager->HasLost();
    if (auto* field = ElementContainer::Instance()) {
        outcome.lowest = std::numeric_limits<float>::max();
        for (const auto& element : field->Elements()) {
            if (!element || element->IsDestroyedInPlay()) continue;
            ++outcome.remaining;
            outcome.strength += element->Level();
            outcome.lowest = std::min(outcome.lowest, element->GetTransform().Position().y / WorldPerCanvas);
        }
        if (outcome.remaining == 0) outcome.lowest = 0;
    }
    if (auto* ball = Player::Instance()) outcome.ballNumber = ball->Level();
    return outcome;
}

int launches = 0;

// The pointer's place on the canvas for an aim the given degrees off vertical (positive to the
// right): far enough from the ball that the aim does not lean, and on the canvas. None when the
// ball stands too near the wall it would aim at.
std::optional<Engine::Vector2> AimPoint(float degrees) {
    const Engine::Vector3 ball = Player::Instance()->GetTransform().Position();
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float dx = std::sin(radians), dy = std::cos(radians);
    constexpr float edge = (Engine::Input::CanvasWidth / 2 - 4) * WorldPerCanvas, nearest = 1.05f, farthest = 3;
    float reach = farthest;
    if (dx != 0) reach = std::min(reach, ((dx > 0 ? edge : -edge) - ball.x) / dx);
    if (reach < nearest) return std::nullopt;
    return Engine::Vector2(Engine::Input::CanvasWidth / 2 + (ball.x + dx * reach) / WorldPerCanvas,
                           Engine::Input::CanvasHeight / 2 - (ball.y + dy * reach) / WorldPerCanvas);
}

// Presses and lets go at the aim's point; false when the ball did not leave.
bool Shoot(float degrees) {
    const auto canvas = AimPoint(degrees);
    if (!canvas) return false;
    const int before = launches;
    Engine::Input::Enqueue({PlayerPathPredictionManager::AimingPointer, Engine::PointerAction::Down, *canvas});
    Step();
    Engine::Input::Enqueue({PlayerPathPredictionManager::AimingPointer, Engine::PointerAction::Up, *canvas});
    Step();
    return launches > before;
}

// Plays one aim to its end in a forked copy of the game and reports where it left the game.
struct Trial {
    pid_t pid = -1;
    int pipe = -1;
    float degrees = 0;
};

Trial StartTrial(float degrees) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    Trial trial;
    trial.degrees = degrees;
    trial.pid = fork();
    if (trial.pid == 0) {
        close(fds[0]);
        Outcome outcome;
        outcome.lost = true;
        if (Shoot(degrees) && StepUntilSettled(ShotFrames)) outcome = Observe();
        [[maybe_unused]] auto written = write(fds[1], &outcome, sizeof outcome);
        _exit(0); // no clean-up: the copy's state belongs to its parent
    }
    close(fds[1]);
    trial.pipe = fds[0];
    return trial;
}

Outcome FinishTrial(const Trial& trial) {
    Outcome outcome;
    outcome.lost = true;
    Outcome read_back;
    if (read(trial.pipe, &read_back, sizeof read_back) == static_cast<ssize_t>(sizeof read_back)) outcome = read_back;
    close(trial.pipe);
    int status = 0;
    waitpid(trial.pid, &status, 0);
    return outcome;
}

// The aims of a turn, from the widest left to the widest right, that the ball can take.
std::vector<float> Fan(int count) {
    std::vector<float> angles;
    for (int i = 0; i < count; ++i) {
        const float degrees = count == 1 ? 0 : -WidestAim + 2 * WidestAim * static_cast<float>(i) / static_cast<float>(count - 1);
        if (AimPoint(degrees)) angles.push_back(degrees);
    }
    return angles;
}

// The best of the fan's aims, trying up to `jobs` at once.
std::pair<float, Outcome> BestAim(const Options& options) {
    const auto angles = Fan(options.angles);
    std::pair<float, Outcome> best{0, {}};
    best.second.lost = true;
    bool any = false;
    for (std::size_t next = 0; next < angles.size();) {
        std::vector<Trial> running;
        for (; next < angles.size() && static_cast<int>(running.size()) < options.jobs; ++next)
            running.push_back(StartTrial(angles[next]));
        for (const Trial& trial : running) {
            const Outcome outcome = FinishTrial(trial);
            if (!any || outcome.Score() > best.second.Score()) best = {trial.degrees, outcome};
            any = true;
        }
        if (best.second.won) break;
    }
    return best;
}

const Kestro::SkyRondelEditor::Serialization::LevelData* FindLevel(int id) {
    for (const auto& level : ConfigManager::GetAllLevels())
        if (level.Id == id) return &level;
    return nullptr;
}

// Runs in its own copy of the started game; true when the level was won.
bool CheckLevel(const Kestro::SkyRondelEditor::Serialization::LevelData& level, const Options& options) {
    DifficultyManager::SetDifficulty(level.DifficultyRange.End(), true);
    Manager()->ChangeLevel(level.Id);
    const std::string name = std::to_string(level.Id) + " " + level.Name;
    if (!StepUntilSettled(StartFrames) || !ReadyToAim()) {
        Say(name + ": not won, the level did not start");
        return false;
    }
    const int total = Observe().remaining;
    int shots = 0, best = 0;
    std::string aims;
    while (true) {
        const auto [degrees, expected] = BestAim(options);
        if (expected.lost || !Shoot(degrees)) break; // every aim loses
        ++shots;
        aims += (aims.empty() ? "" : " ") + std::to_string(static_cast<int>(std::lround(degrees)));
        const bool settled = StepUntilSettled(ShotFrames);
        const Outcome outcome = Observe();
        best = std::max(best, total - outcome.remaining);
        if (options.verbose)
            Say("  shot " + std::to_string(shots) + " at " + std::to_string(degrees) + ": " + std::to_string(outcome.remaining) +
                " left, strength " + std::to_string(outcome.strength) + ", ball " + std::to_string(outcome.ballNumber) +
                (expected.won != outcome.won ? " (the copy differed)" : ""));
        if (outcome.won) {
            Say(name + ": won in " + std::to_string(shots) + (shots == 1 ? " shot" : " shots") + " (aims " + aims + ")");
            return true;
        }
        if (!settled || outcome.lost) break;
    }
    Say(name + ": not won, best " + std::to_string(best) + " of " + std::to_string(total));
    return false;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::optional<long> {
            if (i + 1 >= argc) return std::nullopt;
            char* end = nullptr;
            const long parsed = std::strtol(argv[++i], &end, 10);
            if (!end || *end) return std::nullopt;
            return parsed;
        };
        if (arg == "--all") options.all = true;
        else if (arg == "--verbose") options.verbose = true;
        else if (arg == "--seed") {
            const auto seed = value();
            if (!seed || *seed < 0 || *seed > 4294967295L) return std::nullopt;
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (arg == "--jobs") {
            const auto jobs = value();
            if (!jobs || *jobs < 1 || *jobs > 64) return std::nullopt;
            options.jobs = static_cast<int>(*jobs);
        } else if (arg == "--angles") {
            const auto angles = value();
            if (!angles || *angles < 1 || *angles > 361) return std::nullopt;
            options.angles = static_cast<int>(*angles);
        } else if (arg == "--ids" && i + 1 < argc) {
            std::string list = argv[++i];
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const std::string id = list.substr(start, comma - start);
                char* end = nullptr;
                const long parsed = std::strtol(id.c_str(), &end, 10);
                if (id.empty() || *end) return std::nullopt;
                options.ids.push_back(static_cast<int>(parsed));
                start = comma + 1;
            }
        } else return std::nullopt;
    }
    return options;
}

// Starts the game as a player's headless run does and waits for its first level.
bool StartGame(const Options& options, const std::filesystem::path& data) {
    Platform::DataDirectory::SetCommandLineOption(data.string());
    Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), std::nullopt));
    Engine::Random::Seed(options.seed);
    Kestro::Languages::PlatformDeviceLanguageSource::Install();
    Engine::SceneManager::SetScenesDirectory((Engine::Resources::AssetsDirectory() / "scenes").string());
    Engine::Time::UseWallClock(false);
    Engine::SceneManager::LoadScene(Platform::Settings::Current().Text("FirstScene"));
    Player::OnPlayerLaunched.Add([] { ++launches; });
    for (int frame = 0; frame < StartFrames; ++frame) {
        Step();
        if (ReadyToAim()) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: level_check [--all] [--seed N] [--jobs N] [--angles N] [--ids 1,2,3] [--verbose]\n");
        return 2;
    }
    // Only the report reaches the output: the game's own log goes nowhere unless asked for.
    report = dup(STDOUT_FILENO);
    if (!options->verbose) {
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        close(nothing);
    }
    // Forked copies of the game must not share an audio device.
    setenv("SDL_AUDIODRIVER", "disk-free-none", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    char pattern[] = "/tmp/level-check-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::filesystem::path data(pattern);
    if (!StartGame(*options, data)) {
        Say("the game did not start");
        std::filesystem::remove_all(data);
        return 2;
    }

    std::vector<int> ids = options->ids;
    if (ids.empty()) {
        if (options->all)
            for (const auto& level : ConfigManager::GetAllLevels()) ids.push_back(level.Id);
        else ids = SampleIds;
    }
    int failed = 0;
    for (int id : ids) {
        const auto* level = FindLevel(id);
        if (!level) {
            Say(std::to_string(id) + ": no such level");
            ++failed;
            continue;
        }
        // Each level in a copy of the freshly started game, so levels do not see each other.
        const pid_t pid = fork();
        if (pid == 0) _exit(CheckLevel(*level, *options) ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::filesystem::remove_all(data);
    _exit(failed ? 1 : 0);
}
