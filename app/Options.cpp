/*
 * Turns the argument list into an Options value or one error text. ParseOptions has Describe bind
 * the options to their targets, looks for repeats, lets CLI11 parse, and has Check convert the
 * texts held in Values. The first problem found ends the work, and the options returned beside an
 * error may be half filled. HelpText walks the same description without parsing anything, so its
 * list follows what the parser accepts.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace App {
namespace {

// Options that take a value land here as raw text, and their Options field is set only once Check
// accepts it. Flags go straight into Options.
struct Values {
    std::string frames, dataDir, settings, screenshot, seed, input, notificationData;
};

// The options as CLI11 reads them; values are checked afterwards, so that the messages
// stay this program's own.
std::unique_ptr<CLI::App> Describe(Options& o, Values& v) {
    auto app = std::make_unique<CLI::App>("Skyrondel");
    // Without a name this removes CLI11's built-in help flag, which would end the parse with an
    // exception and clash with the plain --help flag added below.
    app->set_help_flag();
    app->allow_extras();
    app->add_flag("--headless", o.headless, "run without a window, each frame advancing the clocks by 1/60 s");
    app->add_option("--frames", v.frames, "stop after N frames")->type_name("N");
    app->add_option("--data-dir", v.dataDir, "per-user data directory (default below)")->type_name("DIR");
    app->add_option("--settings", v.settings, "settings file overriding the built-in one")->type_name("FILE");
    app->add_option("--screenshot", v.screenshot, "write the last frame as PNG when the run ends")->type_name("FILE");
    app->add_option("--seed", v.seed, "seed of the random source (default: from the clock)")->type_name("N");
    app->add_option("--input", v.input, "replay the pointer events of a JSON file")->type_name("FILE");
    app->add_option("--notification-data", v.notificationData,
                    "start as if opened from a notification carrying this data (\"effect:value\")")
        ->type_name("TEXT");
    app->add_flag("--unpaced", o.unpaced, "with --headless, run frames back to back instead of 60 per second");
    app->add_flag("-h,--help", o.help, "show this help");
    return app;
}

// True only if the entire text is a number that fits: "12x" stops short of the end, "" and "+5" do
// not start a number, and for the 32-bit seed "-1" and "4294967296" are refused too.
template <class Number>
bool ReadWhole(const std::string& text, Number& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string Check(const CLI::App& app, Options& o, const Values& v) {
    auto given = [&](const char* name) { return app.count(name) > 0; };
    if (given("--frames")) {
        long n = 0;
        if (!ReadWhole(v.frames, n) || n < 0) return "--frames needs a whole number of frames, not '" + v.frames + "'";
        o.frames = n;
    }
    const std::pair<const char*, std::pair<const std::string*, std::optional<std::string>*>> paths[] = {
        {"--data-dir", {&v.dataDir, &o.dataDir}},
        {"--settings", {&v.settings, &o.settings}},
        {"--screenshot", {&v.screenshot, &o.screenshot}},
        {"--input", {&v.input, &o.input}},
    };
    for (const auto& [name, value] : paths) {
        if (!given(name)) continue;
        if (value.first->empty()) return std::string(name) + (name == std::string("--data-dir") ? " needs a directory" : " needs a file");
        *value.second = *value.first;
    }
    if (given("--seed")) {
        std::uint32_t seed = 0;
        if (!ReadWhole(v.seed, seed))
            return "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max()) +
                   ", not '" + v.seed + "'";
        o.seed = seed;
    }
    if (given("--notification-data")) o.notificationData = v.notificationData;
    // Tested after the parse, so the two flags may come in either order.
    if (o.unpaced && !o.headless) return "--unpaced needs --headless";
    return "";
}

// CLI11 reports a repeated option as a missing value; it is named here instead. A value
// that looks like an option ("--data-dir --frames") is the value, not a second option.
std::string Repeated(const CLI::App& app, const std::vector<std::string>& args) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string name = args[i].substr(0, args[i].find('='));
        const CLI::Option* option = nullptr;
        for (const CLI::Option* candidate : app.get_options())
            if (candidate->check_name(name)) option = candidate;
        if (!option) continue;
        // The long name stands for every spelling, so "-h --help" counts as a repeat.
        const std::string longName = option->get_name(false, false);
        if (std::find(seen.begin(), seen.end(), longName) != seen.end()) return longName + " was given twice";
        seen.push_back(longName);
        // Skips a value given as the next argument: in "--data-dir --frames --frames 5" the first
        // "--frames" is the directory, so nothing repeats. With "--frames=5" the sizes differ and
        // nothing is skipped.
        if (option->get_type_size() != 0 && name.size() == args[i].size()) ++i;
    }
    return "";
}

} // namespace

std::string UsageText(const std::string& program) {
    // Written by hand, unlike the list in HelpText: an option added in Describe has to be added
    // here as well.
    return "usage: " + program +
           " [--headless] [--frames N] [--data-dir DIR] [--settings FILE] [--screenshot FILE] [--seed N] [--input FILE]"
           " [--notification-data TEXT] [--unpaced] [--help]";
}

std::string HelpText(const std::string& program) {
    Options options;
    Values values;
    auto app = Describe(options, values);
    std::string text = UsageText(program) + "\n";
    for (const CLI::Option* option : app->get_options()) {
        std::string name = option->get_name(false, true);
        if (option->get_type_size() != 0) name += " " + option->get_type_name();
        // Descriptions start in one column: "--frames N" has 10 characters and gets 10 spaces,
        // while a name of 20 or more, such as "--notification-data TEXT", gets just one.
        text += "  " + name + std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') + option->get_description() + "\n";
    }
    return text + "The data directory is DIR, else the environment variable SKYRONDEL_DATA_DIR, else\n"
                  "$XDG_DATA_HOME/kestro/skyrondel, else ~/.local/share/kestro/skyrondel.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Values values;
    // The parser keeps references to both targets, so they must outlive it.
    auto app = Describe(result.options, values);
    result.error = Repeated(*app, args);
    if (!result.error.empty()) return result;
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    // ArgumentMismatch is itself a ParseError, so its handler has to come first to be reached.
    try {
        app->parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option first: "--frames: 1 required TEXT missing".
        const std::string what = e.what();
        result.error = what.substr(0, what.find(':')) + " needs a value";
        return result;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
        return result;
    }
    if (const auto extras = app->remaining(); !extras.empty()) {
        result.error = "unknown option '" + extras.front() + "'";
        return result;
    }
    result.error = Check(*app, result.options, values);
    return result;
}

} // namespace App
